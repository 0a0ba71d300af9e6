#pragma once

#include "Zorbel/NotchTool.h"
#include "Zorbel/views/Spring.h"

#include <QList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;

// The open panel's bottom row: one tab per enabled tool, centred, the current one highlighted, and an
// optional credit link at the right end.
class TabBar final : public QWidget {
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent = nullptr);

    // Rebuilds the tabs when the list changes; moves the highlight under `spring`, or at once without.
    void setTools(const QList<NotchTool>& tools, NotchTool current,
                  std::optional<Spring> spring = std::nullopt);
    void setCredit(const std::optional<QString>& title, const std::optional<QUrl>& url);

    const QList<NotchTool>& tools() const { return m_tools; }
    NotchTool current() const { return m_current; }
    // Where each tab sits; empty for a tool without a tab.
    QRect tabRect(NotchTool tool) const;
    QAbstractButton* tab(NotchTool tool) const;
    QAbstractButton* creditLink() const { return m_credit; }
    // The highlight of each tab, 0 (none) to 1 (current), as drawn now.
    double highlight(NotchTool tool) const;

    static constexpr QSize tabSize{32, 26};
    static constexpr int tabSpacing = 2;
    static constexpr int rowHeight = 26;
    // The label of the credit link: "More tools ↗".
    static QString creditLabel();

signals:
    // A tab was clicked; the owner decides what becomes current.
    void toolSelected(NotchTool tool);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutTabs();

    QList<NotchTool> m_tools;
    NotchTool m_current = NotchTool::note;
    QList<QAbstractButton*> m_buttons;
    QAbstractButton* m_credit = nullptr;
    SpringAnimator* m_highlights = nullptr;
};

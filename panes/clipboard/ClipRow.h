#pragma once

#include "Zorbel/tools/clipboard/ClipboardItem.h"

#include <QAbstractButton>

// One history entry in the clipboard pane: its picture or kind symbol, its text in up to two lines
// and its status ("Copied" or its age). A click copies it back; the context menu deletes it.
class ClipRow final : public QAbstractButton {
    Q_OBJECT
public:
    ClipRow(ClipboardItem item, bool copied, QString status, QWidget* parent = nullptr);

    const ClipboardItem& item() const { return m_item; }
    bool copied() const { return m_copied; }
    const QString& status() const { return m_status; }
    void setStatus(const QString& status);

    // The symbol of an entry that has no picture.
    static QString kindSymbol(ClipboardKind kind);
    // What the right end shows: "Copied" for the entry last copied back, else its age.
    static QString statusText(bool copied, double secondsAgo);

    static constexpr int padding = 6;
    static constexpr int iconSide = 30;
    static constexpr int spacing = 10;
    static constexpr int height = iconSide + 2 * padding;

    QSize sizeHint() const override { return {320, height}; }

signals:
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ClipboardItem m_item;
    bool m_copied;
    QString m_status;
};

#pragma once

#include "Zorbel/NotchBranding.h"
#include "Zorbel/NotchTool.h"
#include "Zorbel/views/Spring.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class HeaderButton;
class NotchScreenModel;
class NotchServices;
class TabBar;

// What the open panel shows inside the black shape: a header (title, pin, settings), the current
// tool's pane and the tab row. It decides which tool is shown and builds that tool's pane.
class ExpandedContent final : public QWidget {
    Q_OBJECT
public:
    ExpandedContent(NotchScreenModel& model, NotchServices& services, QWidget* parent = nullptr);

    // The panel's tool switch, for the tabs and the home blocks: selects `tool` under a short spring
    // and tells the hub the tool now shown (the fallback when `tool` is switched off), also when it
    // already was.
    void select(NotchTool tool);

    NotchTool current() const { return m_current; }
    QWidget* pane() const { return m_pane; }
    TabBar* tabBar() const { return m_tabs; }
    HeaderButton* pinButton() const { return m_pin; }
    HeaderButton* settingsButton() const { return m_settings; }
    QRect headerRect() const { return m_header; }
    QString title() const { return m_title; }

    // The selected tool when it is enabled, else the first enabled one, else the note.
    static NotchTool currentTool(const QList<NotchTool>& enabled, NotchTool selected);
    // The product's name for home, the tool's title otherwise, shown as given.
    static QString headerTitle(NotchTool current, const NotchBranding& branding);
    // Never lower than 24, else 6 less than the notch.
    static double headerHeight(double notchHeight);
    static double headerTopPadding(bool hasHardwareNotch);
    // Keeps the title and buttons clear of the camera housing between them.
    static double headerSpacerMinimum(double notchWidth);
    struct PinLook {
        const char* symbol;
        const char* help; // English; translated through notchStrings when shown
    };
    static PinLook pinLook(bool pinned);

    static constexpr int sidePadding = 24;
    static constexpr int bottomPadding = 12;
    static constexpr int spacing = 8;
    static constexpr int headerSpacing = 10;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void refresh();
    void rebuildPane();
    void layoutParts();

    NotchScreenModel& model;
    NotchServices& services;
    NotchTool m_current = NotchTool::note;
    QString m_title;
    QRect m_header;
    QPointer<QWidget> m_pane;
    std::optional<NotchTool> paneTool;
    TabBar* m_tabs = nullptr;
    HeaderButton* m_pin = nullptr;
    HeaderButton* m_settings = nullptr;
    std::optional<Spring> pendingSpring;
};

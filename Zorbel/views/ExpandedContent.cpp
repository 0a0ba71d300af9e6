/*
 * Turns the model's selection and the settings' tool list into a title, a tab row and one live
 * pane. Changes go round through the model: a click alters the model, and the model's signals
 * bring refresh, layoutParts or the pin's new look. refresh settles the current tool first, since
 * the title, the tabs and the pane follow from it, and lays out last. The title is painted rather
 * than being a child widget, so paintEvent must reserve the same button widths that layoutParts
 * hands out.
 */
#include "Zorbel/views/ExpandedContent.h"

#include "Zorbel/NotchScreenModel.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/views/HeaderButton.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/TabBar.h"
#include "panes/ToolPanes.h"

#include <QPainter>

namespace {
constexpr int titlePixelSize = 13;
} // namespace

NotchTool ExpandedContent::currentTool(const QList<NotchTool>& enabled, NotchTool selected) {
    if (enabled.contains(selected))
        return selected;
    if (!enabled.isEmpty())
        return enabled.first();
    return NotchTool::note;
}

QString ExpandedContent::headerTitle(NotchTool current, const NotchBranding& branding) {
    return current == NotchTool::home ? branding.name : ::title(current);
}

double ExpandedContent::headerHeight(double notchHeight) {
    // A notch of 32 gives 26; one of 28 would give 22 and is raised to 24.
    return std::max(notchHeight - 6, 24.0);
}

double ExpandedContent::headerTopPadding(bool hasHardwareNotch) {
    return hasHardwareNotch ? 3 : 4;
}

double ExpandedContent::headerSpacerMinimum(double notchWidth) {
    return notchWidth + 20;
}

ExpandedContent::PinLook ExpandedContent::pinLook(bool pinned) {
    // QT_TRANSLATE_NOOP only marks the text for translation and leaves the English literal, which
    // is what notchText takes later. Literals live as long as the program, so the bare pointers in
    // PinLook stay valid.
    if (pinned)
        return PinLook{.symbol = "pin.fill", .help = QT_TRANSLATE_NOOP("notchStrings", "Unpin")};
    return PinLook{.symbol = "pin", .help = QT_TRANSLATE_NOOP("notchStrings", "Keep open")};
}

ExpandedContent::ExpandedContent(NotchScreenModel& model, NotchServices& services, QWidget* parent)
    : QWidget(parent), m_model(model), m_services(services) {
    setObjectName(QStringLiteral("expandedContent"));
    const PinLook pin = pinLook(model.pinned());
    m_pin = new HeaderButton(QString::fromLatin1(pin.symbol), notchText(pin.help), this);
    // The click changes only the model; the button's look follows when pinnedChanged comes back.
    connect(m_pin, &HeaderButton::clicked, &model, &NotchScreenModel::togglePinned);
    m_pin->setObjectName(QStringLiteral("pinButton"));
    // Without a settings window to open, m_settings stays null, and both layout and painting check
    // for that.
    if (services.opensSettings()) {
        m_settings = new HeaderButton(QStringLiteral("gearshape"), notchText("Settings"), this);
        m_settings->setObjectName(QStringLiteral("settingsButton"));
        connect(m_settings, &HeaderButton::clicked, &services, &NotchServices::requestSettings);
    }
    m_tabs = new TabBar(this);
    connect(m_tabs, &TabBar::toolSelected, this, &ExpandedContent::select);
    m_tabs->setCredit(services.branding().creditTitle, services.branding().creditURL);

    connect(&services.settings(), &NotchSettings::toolsChanged, this, &ExpandedContent::refresh);
    connect(&model, &NotchScreenModel::selectedChanged, this, &ExpandedContent::refresh);
    connect(&model, &NotchScreenModel::geometryChanged, this, &ExpandedContent::layoutParts);
    connect(&model, &NotchScreenModel::pinnedChanged, this, [this] {
        const PinLook look = pinLook(m_model.pinned());
        m_pin->setSymbol(QString::fromLatin1(look.symbol));
        m_pin->setHelp(notchText(look.help));
    });
    // Comes last because refresh uses the tabs and the pin without a null check.
    refresh();
}

void ExpandedContent::select(NotchTool tool) {
    // The spring is set just for the length of setSelected, so that a refresh run by
    // selectedChanged hands it to the tabs. It is cleared straight after, and a refresh from a
    // settings change then passes none.
    m_pendingSpring = springSelect();
    m_model.setSelected(tool);
    m_pendingSpring.reset();
    // The hub serves what is on screen: a tool switched off is asked for, another one is shown.
    m_services.show(currentTool(m_services.settings().tools(), tool));
}

void ExpandedContent::refresh() {
    const QList<NotchTool>& enabled = m_services.settings().tools();
    m_current = currentTool(enabled, m_model.selected());
    m_title = headerTitle(m_current, m_services.branding());
    m_tabs->setTools(enabled, m_current, m_pendingSpring);
    // m_paneTool starts out empty, so the first refresh builds a pane. Later ones keep the pane,
    // with whatever state it holds, as long as the tool is the same.
    if (m_paneTool != m_current)
        rebuildPane();
    layoutParts();
    update();
}

void ExpandedContent::rebuildPane() {
    // A pane's own click may be what changed the selection, and its handler is still running.
    if (m_pane) {
        // Deletion waits for the event loop, so the old pane is hidden now or it would still show
        // beside the new one.
        m_pane->hide();
        m_pane->deleteLater();
        m_pane = nullptr;
    }
    // Recorded before the pane is built, so a refresh during the building does not start a second
    // pane for the same tool.
    m_paneTool = m_current;
    m_pane = makeToolPane(m_current,
                          PaneContext{m_services, m_model, [this](NotchTool tool) { select(tool); }}, this);
    // A child added to a parent that is already visible stays hidden until it is shown.
    if (m_pane)
        m_pane->show();
}

void ExpandedContent::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void ExpandedContent::layoutParts() {
    const NotchGeometry& geometry = m_model.geometry();
    const int top = int(headerTopPadding(geometry.hasHardwareNotch));
    const int headerH = int(std::round(headerHeight(geometry.notchSize.height)));
    const int innerWidth = std::max(0, width() - 2 * sidePadding);
    m_header = QRect(sidePadding, top, innerWidth, headerH);

    // Buttons from the right end: settings, then the pin, 10 apart.
    int right = m_header.right() + 1;
    // Works leftwards from the edge just past the header. In a panel 600 wide that edge is 576, so
    // with two 26-pixel buttons settings lands at 550 and the pin at 514.
    auto place = [&](QWidget* button) {
        const QSize size = button->size();
        right -= size.width();
        button->move(right, m_header.top() + (m_header.height() - size.height()) / 2);
        right -= headerSpacing;
    };
    if (m_settings)
        place(m_settings);
    place(m_pin);

    const int tabsTop = height() - bottomPadding - TabBar::rowHeight;
    m_tabs->setGeometry(sidePadding, tabsTop, innerWidth, TabBar::rowHeight);
    // QRect::bottom() is the last row inside the rectangle, hence the 1. The pane takes what is
    // left between the header and the tabs, and a panel too low for both gives it height 0, not a
    // negative one.
    const int paneTop = m_header.bottom() + 1 + spacing;
    if (m_pane)
        m_pane->setGeometry(sidePadding, paneTop, innerWidth, std::max(0, tabsTop - spacing - paneTop));
    // The title has no widget of its own, so a moved header needs a repaint.
    update();
}

void ExpandedContent::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(systemFont(titlePixelSize, QFont::Bold));
    painter.setPen(Qt::white);
    // The title gets what the spacer and the buttons leave of the header.
    int buttons = m_pin->width() + headerSpacing;
    if (m_settings)
        buttons += m_settings->width() + headerSpacing;
    const int spacer = int(std::ceil(headerSpacerMinimum(m_model.geometry().notchSize.width)));
    // With 552 of header, two 26-pixel buttons and a notch of 200, this is 552 - 72 - 220 - 10 =
    // 250. A narrow header gives 0.
    const int available = std::max(0, m_header.width() - buttons - spacer - headerSpacing);
    const QString shown = painter.fontMetrics().elidedText(m_title, Qt::ElideRight, available);
    painter.drawText(QRect(m_header.left(), m_header.top(), available, m_header.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shown);
}

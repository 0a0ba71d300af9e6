#include "Zorbel/views/PanelStyle.h"

#include "Zorbel/views/NotchStyle.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {

QString rgba(const QColor& color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// The panel's controls: a dark grey a step above the black ground, lighter while pressed or hovered.
const QColor control(0x3A, 0x3A, 0x3C);
const QColor controlHover(0x48, 0x48, 0x4A);
const QColor controlPressed(0x2C, 0x2C, 0x2E);
const QColor field(0x1C, 0x1C, 0x1E);
const QColor menu(0x2C, 0x2C, 0x2E);

} // namespace

PanelStyle::PanelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int PanelStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_ScrollBar_Transient: // laid over the content, not beside it
        return 1;
    case SH_ScrollBar_ContextMenu:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

int PanelStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_ScrollBarExtent:
        return scrollBarExtent;
    case PM_ScrollView_ScrollBarOverlap:
        return scrollBarExtent;
    case PM_ScrollBarSliderMin:
        return 24;
    case PM_ScrollView_ScrollBarSpacing:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect PanelStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    // No arrow buttons: the groove is the whole bar.
    const QRect groove = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? groove.width() : groove.height();
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    int thumb = length;
    if (range > 0)
        thumb = int(std::clamp<qint64>(qint64(length) * bar->pageStep / (range + bar->pageStep),
                                       std::min(length, pixelMetric(PM_ScrollBarSliderMin, bar, widget)),
                                       length));
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb,
                                              bar->upsideDown);
    const auto along = [&](int from, int size) {
        return horizontal ? QRect(groove.left() + from, groove.top(), size, groove.height())
                          : QRect(groove.left(), groove.top() + from, groove.width(), size);
    };
    switch (subControl) {
    case SC_ScrollBarGroove:
        return groove;
    case SC_ScrollBarSlider:
        return along(start, thumb);
    case SC_ScrollBarSubPage:
        return along(0, start);
    case SC_ScrollBarAddPage:
        return along(start + thumb, length - start - thumb);
    default: // the arrow buttons and the ends
        return QRect();
    }
}

void PanelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (bar->maximum <= bar->minimum)
        return;
    // Only the thumb, thin, at the far edge of the bar; no groove, so the content shows through.
    QRectF thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
    const double inset = (scrollBarExtent - scrollThumbWidth) / 2.0;
    if (bar->orientation == Qt::Horizontal)
        thumb.adjust(2, inset, -2, -inset);
    else
        thumb.adjust(inset, 2, -inset, -2);
    const bool active = (bar->activeSubControls & SC_ScrollBarSlider) || (bar->state & State_Sunken);
    QPainterPath pill;
    pill.addRoundedRect(thumb, scrollThumbWidth / 2.0, scrollThumbWidth / 2.0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->fillPath(pill, whiteAt(active ? 0.55 : 0.3));
    painter->restore();
}

namespace {

// Marks a palette handed down by the panel style, so that it keeps following the parent; a palette
// the widget set itself stays.
const char* const handedDown = "plinvar.handedDownPalette";

bool handedDownPalette(const QWidget& widget) {
    const QVariant mark = widget.property(handedDown);
    return mark.isValid() && mark.value<QPalette>() == widget.palette();
}

void handDown(QWidget& widget, const QPalette& palette) {
    widget.setPalette(palette);
    widget.setProperty(handedDown, QVariant::fromValue(palette));
}

} // namespace

void PanelStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Under a style sheet Qt no longer hands a parent's palette down, yet the panes' own widgets
    // paint in the palette they inherit: a widget without one of its own takes its parent's (and
    // follows it when it changes), a window opened from the panel (a menu, a tooltip) the panel's.
    widget->installEventFilter(this);
    if (widget->testAttribute(Qt::WA_SetPalette) && !handedDownPalette(*widget))
        return;
    QWidget* parent = widget->isWindow() ? nullptr : widget->parentWidget();
    handDown(*widget, parent ? parent->palette() : notchPalette());
}

bool PanelStyle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::PaletteChange && watched->isWidgetType()) {
        auto* parent = static_cast<QWidget*>(watched);
        for (QObject* child : parent->children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow() &&
                                                              handedDownPalette(*widget) &&
                                                              widget->palette() != parent->palette())
                handDown(*widget, parent->palette());
    }
    return QProxyStyle::eventFilter(watched, event);
}

QString PanelStyle::styleSheet() {
    const QString radius = QString::number(controlRadius);
    return QStringLiteral(
               "QPushButton { background: %1; color: white; border: none; border-radius: %6px; "
               "padding: 3px 10px; }"
               "QPushButton:hover { background: %2; }"
               "QPushButton:pressed { background: %3; }"
               "QPushButton:disabled { color: %7; }"
               "QLineEdit { background: %4; color: white; border: 1px solid %8; border-radius: %6px; "
               "padding: 2px 6px; selection-background-color: %9; }"
               "QLineEdit:focus { border-color: %9; }"
               // A frameless field sits in a capsule of its own that draws the ground.
               "QLineEdit[frame=\"false\"] { background: transparent; border: none; padding: 0; }"
               "QMenu { background: %5; color: white; border: 1px solid %8; padding: 4px; }"
               "QMenu::item { background: transparent; color: white; padding: 4px 18px; border-radius: 4px; }"
               "QMenu::item:selected { background: %9; color: white; }"
               "QMenu::item:disabled { color: %7; }"
               "QMenu::separator { height: 1px; background: %8; margin: 4px 8px; }"
               "QToolTip { background: %1; color: white; border: 1px solid %8; padding: 2px 4px; }")
        .arg(control.name(), controlHover.name(), controlPressed.name(), field.name(), menu.name(), radius,
             rgba(whiteAt(0.35)), rgba(whiteAt(0.15)), SystemColor::accent().name());
}

void applyPanelStyle(QWidget& root) {
    static PanelStyle* const style = new PanelStyle; // shared by every panel for the whole run
    static const QString sheet = PanelStyle::styleSheet();
    if (root.styleSheet() == sheet)
        return;
    // The sheet's style takes the widget's own as its base and hands both down to the children.
    root.setStyle(style);
    root.setStyleSheet(sheet);
}

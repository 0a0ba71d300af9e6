/*
 * Paints the meter as two capsules, track then fill, and reports its value to assistive tools. The
 * raw value is stored as given; width, colour and spoken percentage each pass it through
 * clamped(), so they agree on odd input.
 */
#include "Zorbel/views/UsageBar.h"

#include "Zorbel/NotchStrings.h"

#include "Zorbel/views/NotchStyle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Exposes the meter as a progress indicator whose value reads as a percentage.
class UsageBarAccessible final : public QAccessibleWidget {
public:
    explicit UsageBarAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ProgressBar) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return UsageBar::accessibleValue(static_cast<UsageBar*>(widget())->value());
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* usageBarAccessibleFactory(const QString& className, QObject* object) {
    // The cast in text() relies on this class name check. Returning null for other classes lets Qt
    // go on to other factories.
    if (className == QLatin1String("UsageBar") && object && object->isWidgetType())
        return new UsageBarAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

void fillCapsule(QPainter& painter, const QRectF& rect, const QColor& color) {
    QPainterPath path;
    // Half the shorter side, so the 4-pixel stub gets a radius of 2 and a wide bar 3.
    const double radius = std::min(rect.height(), rect.width()) / 2;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

} // namespace

UsageBar::UsageBar(double value, QWidget* parent) : QWidget(parent), m_value(value) {
    // A static local runs the installation once per process, however many bars are created.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(usageBarAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void UsageBar::setValue(double value) {
    if (value == m_value)
        return;
    m_value = value;
    // Sent after m_value is set, so a client that queries the bar in response reads the new value.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, accessibleValue(value));
        QAccessible::updateAccessibility(&event);
    }
    update();
}

double UsageBar::clamped(double value) {
    // Tested first because NaN would pass through std::clamp unchanged. Infinity also counts as
    // empty, not full.
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp(value, 0.0, 1.0);
}

QColor UsageBar::fillColor(double value) {
    const double v = clamped(value);
    // Both limits are exclusive: exactly 0.85 is still orange and exactly 0.6 still green.
    if (v > 0.85)
        return SystemColor::red();
    if (v > 0.6)
        return SystemColor::orange();
    return SystemColor::green();
}

double UsageBar::fillWidth(double width, double value) {
    const double w = std::isfinite(width) ? std::max(width, 0.0) : 0.0;
    return std::max(w * clamped(value), 4.0);
}

QString UsageBar::accessibleValue(double value) {
    const int percent = int(std::trunc(clamped(value) * 100));
    return notchFormat("%d%", percent);
}

void UsageBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double top = (height() - barHeight) / 2.0;
    fillCapsule(painter, QRectF(0, top, width(), barHeight), whiteAt(0.12));
    const QRectF fill(0, top, fillWidth(width(), m_value), barHeight);
    fillCapsule(painter, fill, fillColor(m_value));
}

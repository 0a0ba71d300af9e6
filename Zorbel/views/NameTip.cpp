/*
 * Puts a widget's accessible name in a tooltip at the cursor's global position, after the type
 * check that makes the QHelpEvent cast valid.
 */
#include "Zorbel/views/NameTip.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

bool showNameAsToolTip(QWidget* widget, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !widget->toolTip().isEmpty() ||
        widget->accessibleName().isEmpty())
        return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), widget->accessibleName(), widget);
    return true;
}

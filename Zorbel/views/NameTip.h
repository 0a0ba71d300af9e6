#pragma once

class QEvent;
class QWidget;

// A button that shows only a symbol tells its name on hover: at a tooltip event, when no tooltip of
// its own is set, its accessible name is shown. Returns whether it did.
bool showNameAsToolTip(QWidget* widget, QEvent* event);

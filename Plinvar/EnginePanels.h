#pragma once

#include "Zorbel/NotchPlatform.h"

class LinuxDragProbe;

// Notch panels as X11 windows, each holding the display's root view. The view's outline clips the
// window where no compositor runs, and its file-drop state feeds the drag probe.
PanelFactory makeX11Panels(LinuxDragProbe& dragProbe);

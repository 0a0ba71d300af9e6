#pragma once

#include "Zorbel/NotchTool.h"

#include <functional>

class NotchScreenModel;
class NotchServices;
class QWidget;

// What a tool's pane is built with: the hub with every model, the panel's screen model (the shelf
// reads its drop state, the teleprompter writes its pin) and the panel's tool switch.
struct PaneContext {
    NotchServices& services;
    NotchScreenModel& model;
    std::function<void(NotchTool)> select;
};

// The one pane switch of the open panel: a fresh pane for `tool`, owned by `parent`.
QWidget* makeToolPane(NotchTool tool, const PaneContext& context, QWidget* parent);

// The pane of a tool that is not built yet: its symbol and title.
QWidget* makePlaceholderPane(NotchTool tool, QWidget* parent);

// Registers the menu-side dialogs and effects: the rate prompt, the attention effects, the menu button row and the
// component that plugs the menu's dialogs into its controller.
#pragma once

#include "engine/core/registry.h"

void RegisterMenuDialogComponents(engine::ComponentRegistry& registry);

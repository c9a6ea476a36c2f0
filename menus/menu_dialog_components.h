// Registers the menu-side dialogs and effects: the rate prompt, the attention effects and the menu button row.
#pragma once

#include "engine/core/registry.h"

void RegisterMenuDialogComponents(engine::ComponentRegistry& registry);

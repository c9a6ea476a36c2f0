// Registers the menu-side dialogs and effects: the rate prompt and the attention effects.
#pragma once

#include "engine/core/registry.h"

void RegisterMenuDialogComponents(engine::ComponentRegistry& registry);

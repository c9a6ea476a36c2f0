// Registers this library's scene components with the fields their scenes set.
#pragma once

#include "engine/core/registry.h"

// ThemeColourDictionary and AndroidRedirectScene, each under its class name.
void RegisterLevelComponents(engine::ComponentRegistry& registry);

// Registers the tile components and the fields their templates set.
#pragma once

#include "engine/core/registry.h"

// Tile (abstract) and its 48 concrete classes, each under its class name.
void RegisterTileComponents(engine::ComponentRegistry& registry);

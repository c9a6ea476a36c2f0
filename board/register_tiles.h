// Registers the tile and ball components and the fields their templates set.
#pragma once

#include "engine/core/registry.h"

// Tile (abstract) and its 48 concrete classes, each under its class name.
void RegisterTileComponents(engine::ComponentRegistry& registry);

// Ball, with the fields the ball and car templates set.
void RegisterBallComponents(engine::ComponentRegistry& registry);

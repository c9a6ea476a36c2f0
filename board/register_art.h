// Registers the components that draw the board and its pieces.
#pragma once

#include "engine/core/registry.h"

// TileArt (tile meshes from routing answers and a palette) and ArtMesh (a named piece mesh).
void RegisterArtComponents(engine::ComponentRegistry& registry);

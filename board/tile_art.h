// TileArt: builds a tile's meshes at Awake from its Tile's routing answers and a theme palette.
#pragma once

#include "board/art_metrics.h"
#include "board/tile_palette.h"
#include "board/tile_parts.h"
#include "engine/core/object.h"

class Tile;

// Sits beside a Tile on a tile template. The plate goes on the tile's own object (its renderer's
// bounds are the cell size); every other part is a child object named after it. Spring tiles get
// their coil and plate assigned to the Tile, portals their gem, lit gem, effect ring and its
// material, and a switch's track lies on its own child, turned with the tile about z.
class TileArt : public engine::Component {
 public:
  TilePalette palette;
  TrackStyle trackStyle = TrackStyle::Rails;
  PortalStyle portalStyle = PortalStyle::Ring;
  PlateStyle plateStyle = PlateStyle::Plain;
  float tileSize = art::CellSize;

  void Awake() override { Build(); }

  // Builds every part again from the tile's present answers (its switch state included).
  void Build();

  // What the tile looks like, read from its Tile (a bare plate without one).
  TileLook Look() const;
};

// The colours one theme draws its tiles in, as set on the tile templates.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "levels/color_tile_type.h"
#include "engine/core/registry.h"

struct TilePalette {
  glm::vec4 plate{0.86f, 0.89f, 0.95f, 1.0f};          // the rim of a tile the player may slide
  glm::vec4 plateTop{0.97f, 0.98f, 1.0f, 1.0f};        // its face
  glm::vec4 fixedPlate{0.33f, 0.38f, 0.47f, 1.0f};     // a tile that stays where it is
  glm::vec4 fixedPlateTop{0.48f, 0.54f, 0.64f, 1.0f};
  glm::vec4 bolt{0.78f, 0.81f, 0.86f, 1.0f};           // the bolts holding a fixed tile down
  glm::vec4 block{0.99f, 0.62f, 0.23f, 1.0f};          // a block no ball can enter
  glm::vec4 fixedBlock{0.42f, 0.45f, 0.52f, 1.0f};
  glm::vec4 bed{0.70f, 0.78f, 0.90f, 1.0f};            // the channel or road a ball or car runs in
  glm::vec4 rail{0.20f, 0.46f, 0.95f, 1.0f};           // rails, or a road's edge lines
  glm::vec4 line{1.0f, 1.0f, 1.0f, 1.0f};              // a road's centre line
  glm::vec4 start{0.16f, 0.78f, 0.45f, 1.0f};          // a start without a car colour
  glm::vec4 finish{1.0f, 0.80f, 0.10f, 1.0f};          // a finish without a car colour
  glm::vec4 hole{0.13f, 0.15f, 0.22f, 1.0f};           // the hole of a finish
  glm::vec4 portal1{0.62f, 0.30f, 0.96f, 1.0f};        // the first pair of portals
  glm::vec4 portal2{1.0f, 0.52f, 0.12f, 1.0f};         // the second pair
  glm::vec4 portalCore{0.10f, 0.08f, 0.20f, 1.0f};
  glm::vec4 gem{0.35f, 0.40f, 0.48f, 1.0f};            // a portal's gem before a ball has passed
  glm::vec4 gemLit{0.55f, 1.0f, 0.95f, 1.0f};          // and after
  glm::vec4 effect{0.75f, 0.95f, 1.0f, 0.85f};         // the ring a portal sends out
  glm::vec4 spring{0.95f, 0.25f, 0.30f, 1.0f};         // the coil
  glm::vec4 springPlate{0.98f, 0.98f, 1.0f, 1.0f};     // the plate the ball hits
  glm::vec4 housing{0.30f, 0.34f, 0.42f, 1.0f};        // what the coil is mounted on
  glm::vec4 switchDisc{0.98f, 0.85f, 0.35f, 1.0f};     // the turntable of a switch
  glm::vec4 toggle{0.98f, 0.42f, 0.62f, 1.0f};         // toggles and the turn marks they share with switches
  glm::vec4 decor{1.0f, 1.0f, 1.0f, 1.0f};             // the theme's marks on a movable tile's face
  glm::vec4 decor2{0.55f, 0.85f, 1.0f, 1.0f};
  glm::vec4 red{223 / 255.0f, 26 / 255.0f, 26 / 255.0f, 1.0f};  // the car colours
  glm::vec4 blue{12 / 255.0f, 70 / 255.0f, 244 / 255.0f, 1.0f};
  glm::vec4 yellow{212 / 255.0f, 198 / 255.0f, 0.0f, 1.0f};

  // The colour of a start or finish of this colour: the car colours, or start and finish.
  glm::vec4 ForStart(ColorTileType c) const;
  glm::vec4 ForFinish(ColorTileType c) const;
  // Normal is the first pair of portals; every other value the second.
  glm::vec4 ForPortal(ColorTileType c) const { return c == ColorTileType::Normal ? portal1 : portal2; }
};

// Read from an object of colours by member name, "#RRGGBB" or [r, g, b, a]; an unknown name is an error.
template <>
struct engine::FieldTraits<TilePalette> : engine::PlainCopy<TilePalette> {
  static void Load(TilePalette& v, const engine::Json& j, const engine::LoadContext& c);
};

// Every colour of the palette by name, in a fixed order (for writers of templates).
struct PaletteEntry {
  const char* name;
  glm::vec4 TilePalette::*member;
};
const std::vector<PaletteEntry>& PaletteEntries();

// Writers of the template, material and scene files the art consists of.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/themes.h"
#include "tools/artgen/tile_codes.h"

namespace artgen {

using Json = nlohmann::ordered_json;

std::string HexOf(glm::vec4 c);
Json Vec(glm::vec3 v);

// One tile template: the concrete Tile class with its colour field, and TileArt with the theme's look.
Json TileTemplate(const Theme& theme, const CodeClass& code);
// Balls of the ball themes, gumballs in their colours, cars in theirs.
struct NamedTemplate {
  std::string name;  // below assets/templates
  Json json;
};
std::vector<NamedTemplate> PieceTemplates();
// The frame under the board, the background, the pointing hand and the GO sign.
std::vector<NamedTemplate> SceneTemplates();
// Materials below assets/materials: each theme's background and frame.
std::vector<NamedTemplate> Materials(const std::vector<Theme>& themes);
// The index of the tile templates: per theme its folder, codes, ball, background and frame.
Json TileIndex(const std::vector<Theme>& themes);
// A scene showing every tile of every theme with the theme's pieces.
Json PreviewScene(const std::vector<Theme>& themes);

// The colours gumballs come in (the first is the game's default gumball colour).
struct GumballColour {
  const char* name;
  glm::vec4 colour;
};
const std::vector<GumballColour>& GumballColours();

}  // namespace artgen

// Every tile code with its name and the concrete class (and colour field) a template uses for it.
#pragma once

#include <string>
#include <vector>

#include "levels/color_tile_type.h"
#include "board/tile_type.h"
#include "engine/core/registry.h"

namespace artgen {

struct CodeClass {
  TileType code;
  std::string name;       // the code's name, used as the template's object name
  std::string className;  // the Tile class answering it
  ColorTileType colour;   // the value of startTileType or tileColor on the template
  std::string colourField;  // "startTileType", "tileColor" or empty
};

// Found by asking every registered tile class, in every colour, which code it answers.
std::vector<CodeClass> CodeClasses(const engine::ComponentRegistry& registry);
const char* TileTypeName(TileType type);

}  // namespace artgen

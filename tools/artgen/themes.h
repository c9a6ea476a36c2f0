// The five themes' looks: palettes, track and portal styles, balls, frames, backgrounds and codes.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "board/tile_palette.h"
#include "board/tile_parts.h"
#include "board/tile_type.h"

namespace artgen {

struct Theme {
  int number = 1;    // as written in resource names ("Themes/{0}/...")
  std::string name;  // folder of its tile templates
  TilePalette palette;
  TrackStyle track = TrackStyle::Rails;
  PortalStyle portal = PortalStyle::Ring;
  PlateStyle plate = PlateStyle::Plain;
  std::string ball;       // template of its ball or car
  glm::vec4 frame;        // the tray under the board
  glm::vec4 backgroundTop, backgroundBottom;
  std::vector<TileType> codes;
};

// The codes each theme's levels may use when assets/levels/theme_codes.json does not say.
std::vector<TileType> DefaultCodes(int themeNumber);
// Every theme; codes from assets/levels/theme_codes.json when the levels provide it.
std::vector<Theme> Themes(const std::string& assetsDir);

glm::vec4 Hex(const char* rgb);

}  // namespace artgen

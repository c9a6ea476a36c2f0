// The class of every code, found through the classes' own Type answers.
#include "tools/artgen/tile_codes.h"

#include <map>
#include <stdexcept>

#include "board/tile_classes.h"

namespace artgen {

namespace {

// Indexed by the numeric value of TileType, so the order must follow the enum exactly: entry 10 is
// EastWest, 27 is StartNorthCar1 and 63 is Cross. A name inserted or dropped in the middle shifts
// every later one, and a list that is too short leaves null pointers at its end.
const char* kNames[TileTypeCount] = {
    "None", "Solid", "StartNorth", "StartSouth", "StartEast", "StartWest", "FinishNorth", "FinishSouth",
    "FinishEast", "FinishWest", "EastWest", "NorthSouth", "NorthEast", "NorthWest", "SouthEast", "SouthWest",
    "CrossNorthEast", "CrossNorthWest", "FixedSolid", "FixedEastWest", "FixedNorthSouth", "FixedNorthEast",
    "FixedNorthWest", "FixedSouthEast", "FixedSouthWest", "FixedCrossNorthEast", "FixedCrossNorthWest",
    "StartNorthCar1", "StartSouthCar1", "StartEastCar1", "StartWestCar1", "StartNorthCar2", "StartSouthCar2",
    "StartEastCar2", "StartWestCar2", "StartNorthCar3", "StartSouthCar3", "StartEastCar3", "StartWestCar3",
    "EndNorthCar1", "EndSouthCar1", "EndEastCar1", "EndWestCar1", "EndNorthCar2", "EndSouthCar2", "EndEastCar2",
    "EndWestCar2", "EndNorthCar3", "EndSouthCar3", "EndEastCar3", "EndWestCar3", "PortalNorth1", "PortalSouth1",
    "PortalEast1", "PortalWest1", "PortalNorth2", "PortalSouth2", "PortalEast2", "PortalWest2", "SpringNorth",
    "SpringSouth", "SpringEast", "SpringWest", "Cross", "FixedCross", "ToggleEastWest", "ToggleNorthSouth",
    "SwitchEastWest", "SwitchNorthSouth", "ToggleNorthEast", "ToggleNorthWest", "ToggleSouthEast",
    "ToggleSouthWest", "SwitchNorthEast", "SwitchNorthWest", "SwitchSouthEast", "SwitchSouthWest",
};

// Registry names, each of which must be registered or CodeClasses throws. The order matters only
// when two classes answer the same code, since the earlier one keeps it.
const char* kClasses[] = {
    "TileSolid", "TileEastWest", "TileNorthSouth", "TileNorthEast", "TileNorthWest", "TileSouthEast",
    "TileSouthWest", "TileCross", "TileCrossNorthEast", "TileCrossNorthWest", "TileFixedSolid",
    "TileFixedEastWest", "TileFixedNorthSouth", "TileFixedNorthEast", "TileFixedNorthWest", "TileFixedSouthEast",
    "TileFixedSouthWest", "TileFixedCross", "TileFixedCrossNorthEast", "TileFixedCrossNorthWest",
    "TileStartNorth", "TileStartSouth", "TileStartEast", "TileStartWest", "TileFinishNorth", "TileFinishSouth",
    "TileFinishEast", "TileFinishWest", "TilePortalNorth", "TilePortalSouth", "TilePortalEast", "TilePortalWest",
    "TileSpringNorth", "TileSpringSouth", "TileSpringEast", "TileSpringWest", "TileSwitchEastWest",
    "TileSwitchNorthSouth", "TileSwitchNorthEast", "TileSwitchNorthWest", "TileSwitchSouthEast",
    "TileSwitchSouthWest", "TileToggleEastWest", "TileToggleNorthSouth", "TileToggleNorthEast",
    "TileToggleNorthWest", "TileToggleSouthEast", "TileToggleSouthWest",
};

}  // namespace

// A value outside the table, such as -1, reads as "None" instead of indexing past the array.
const char* TileTypeName(TileType t) {
  int c = static_cast<int>(t);
  return c >= 0 && c < TileTypeCount ? kNames[c] : "None";
}

// Instantiates each class once per colour and files the result under the code it answers. A code
// that no class answers is simply absent from the result.
std::vector<CodeClass> CodeClasses(const engine::ComponentRegistry& registry) {
  std::map<int, CodeClass> found;
  for (const char* cls : kClasses) {
    const engine::ComponentType* type = registry.Find(cls);
    if (!type || !type->create) throw std::runtime_error(std::string("tile class not registered: ") + cls);
    // A new instance per colour keeps one colour's setting from leaking into the next.
    for (int colour = 0; colour <= 3; ++colour) {
      auto made = type->create();
      auto* tile = dynamic_cast<Tile*>(made.get());
      std::string field;
      // The comma joins both assignments under the if, so field stays empty unless one of the
      // three family casts matches.
      if (auto* s = dynamic_cast<StartTileFamily*>(tile)) s->startTileType = static_cast<ColorTileType>(colour), field = "startTileType";
      if (auto* f = dynamic_cast<FinishTileFamily*>(tile)) f->startTileType = static_cast<ColorTileType>(colour), field = "startTileType";
      if (auto* p = dynamic_cast<PortalTileFamily*>(tile)) p->tileColor = static_cast<ColorTileType>(colour), field = "tileColor";
      // Without a colour field the answer cannot vary by colour, so such a class is asked once, at
      // colour 0.
      if (field.empty() && colour > 0) break;
      int code = static_cast<int>(tile->Type());
      // The first answer wins: if colours 0 and 1 gave the same code, colour 0 would stay.
      if (found.count(code)) continue;
      // Colour 0 is recorded with an empty colourField, even for a class that has such a field.
      found[code] = {tile->Type(), kNames[code], cls, static_cast<ColorTileType>(colour), colour ? field : ""};
    }
  }
  // The map is ordered by its key, so the list comes out in ascending code order.
  std::vector<CodeClass> out;
  for (auto& [code, c] : found) out.push_back(c);
  return out;
}

}  // namespace artgen

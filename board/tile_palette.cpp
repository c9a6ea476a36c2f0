// Palette colours by name.
#include "board/tile_palette.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Picks tile colours by car colour and fills a palette from JSON, using one table that pairs names
// with pointers to members. Load looks up each key in that table and writes through the pointer it
// finds, so the table decides which names are accepted. ForStart and ForFinish share this switch
// and differ only in the fallback they pass: Red gives p.red for both, while Normal gives start or
// finish.
glm::vec4 ByColour(ColorTileType c, const TilePalette& p, glm::vec4 plain) {
  switch (c) {
    case ColorTileType::Red: return p.red;
    case ColorTileType::Blue: return p.blue;
    case ColorTileType::Yellow: return p.yellow;
    case ColorTileType::Normal: break;
  }
  return plain;
}

}  // namespace

glm::vec4 TilePalette::ForStart(ColorTileType c) const { return ByColour(c, *this, start); }
glm::vec4 TilePalette::ForFinish(ColorTileType c) const { return ByColour(c, *this, finish); }

// Built on the first call and unchanged afterwards, so pointers to its entries stay valid. A new
// colour member needs a row here, or Load rejects its name.
const std::vector<PaletteEntry>& PaletteEntries() {
  static const std::vector<PaletteEntry> entries = {
      {"plate", &TilePalette::plate},         {"plateTop", &TilePalette::plateTop},
      {"fixedPlate", &TilePalette::fixedPlate}, {"fixedPlateTop", &TilePalette::fixedPlateTop},
      {"bolt", &TilePalette::bolt},           {"block", &TilePalette::block},
      {"fixedBlock", &TilePalette::fixedBlock}, {"bed", &TilePalette::bed},
      {"rail", &TilePalette::rail},           {"line", &TilePalette::line},
      {"start", &TilePalette::start},         {"finish", &TilePalette::finish},
      {"hole", &TilePalette::hole},           {"portal1", &TilePalette::portal1},
      {"portal2", &TilePalette::portal2},     {"portalCore", &TilePalette::portalCore},
      {"gem", &TilePalette::gem},             {"gemLit", &TilePalette::gemLit},
      {"effect", &TilePalette::effect},       {"spring", &TilePalette::spring},
      {"springPlate", &TilePalette::springPlate}, {"housing", &TilePalette::housing},
      {"switchDisc", &TilePalette::switchDisc}, {"toggle", &TilePalette::toggle},
      {"decor", &TilePalette::decor},         {"decor2", &TilePalette::decor2},
      {"red", &TilePalette::red},             {"blue", &TilePalette::blue},
      {"yellow", &TilePalette::yellow},
  };
  return entries;
}

// Writes only the keys present: an object holding just "red" leaves the other colours of v as they
// were.
void engine::FieldTraits<TilePalette>::Load(TilePalette& v, const engine::Json& j, const engine::LoadContext& c) {
  if (!j.is_object()) c.Fail("expected an object of palette colours");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const PaletteEntry* entry = nullptr;
    for (const PaletteEntry& e : PaletteEntries())
      if (it.key() == e.name) entry = &e;
    // Fail must not return here, because the next line dereferences entry.
    if (!entry) c.Fail("unknown palette colour '" + it.key() + "'");
    // The member pointer selects a vec4 inside v, whose four floats are contiguous, so the address
    // of the first reaches them all.
    LoadVec(&(v.*(entry->member))[0], 4, it.value(), c);
  }
}

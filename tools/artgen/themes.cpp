// Theme looks. Car and Ice share the background resource of theme 2 (the play scene loads it for
// both), so that picture suits both; each keeps its own tile palette.
#include "tools/artgen/themes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace artgen {

// Builds the five themes, each with a palette, track, portal and plate styles, a ball and the tile
// codes it needs. Normal sets the base palette, and the other four start from a copy of it and
// replace what differs. Themes joins the palettes with the styles, then takes the codes from the
// levels' list below the assets folder, or from DefaultCodes for a theme that the list does not
// give.
glm::vec4 Hex(const char* s) {
  unsigned v = 0;
  std::sscanf(s + (s[0] == '#'), "%6x", &v);
  // The scan reads at most six digits and alpha is fixed at 1. "#FF9A3C" gives 255, 154 and 60, or
  // about 1.0, 0.604 and 0.235.
  return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1.0f};
}

namespace {

// Both ends are included: Range(1, 26) gives 26 codes. It is empty when from is greater than to.
std::vector<TileType> Range(int from, int to) {
  std::vector<TileType> r;
  for (int c = from; c <= to; ++c) r.push_back(static_cast<TileType>(c));
  return r;
}
// The two lists must be different objects, because inserting a vector's own range into itself is
// not allowed.
void Append(std::vector<TileType>& a, const std::vector<TileType>& b) { a.insert(a.end(), b.begin(), b.end()); }

// A change here also reaches the other palettes wherever they do not set that field. The effect
// colour, for one, is set only here.
TilePalette Normal() {
  TilePalette p;
  p.plate = Hex("#8EA4CC");
  p.plateTop = Hex("#F7F9FD");
  p.fixedPlate = Hex("#4A5873");
  p.fixedPlateTop = Hex("#6D7D9A");
  p.bolt = Hex("#D8DEE8");
  p.block = Hex("#FF9A3C");
  p.fixedBlock = Hex("#56637C");
  p.bed = Hex("#C9D7EF");
  p.rail = Hex("#2F7BF5");
  p.line = Hex("#FFFFFF");
  p.start = Hex("#22C76B");
  p.finish = Hex("#E8343C");  // red: the first tutorial card asks for the red finish tile
  p.hole = Hex("#1E2433");
  p.portal1 = Hex("#9B4DF5");
  p.portal2 = Hex("#FF8A1F");
  p.portalCore = Hex("#1B1333");
  p.gem = Hex("#55678C");
  p.gemLit = Hex("#7CFFF2");
  // Hex returns an opaque colour, so this one is put together from its channels to get an alpha of
  // 0.85.
  p.effect = glm::vec4(Hex("#BFF4FF").x, Hex("#BFF4FF").y, Hex("#BFF4FF").z, 0.85f);
  p.spring = Hex("#FF4757");
  p.springPlate = Hex("#FFFFFF");
  p.housing = Hex("#4A5568");
  p.switchDisc = Hex("#FFD54A");
  p.toggle = Hex("#FF4F9A");
  return p;
}

// Portal, spring, switch and toggle colours stay those of Normal; the default car codes leave such
// tiles out. Start and finish are both white here.
TilePalette Car() {
  TilePalette p = Normal();
  p.plate = Hex("#2F8A3A");
  p.plateTop = Hex("#72C95E");
  p.fixedPlate = Hex("#7C858F");
  p.fixedPlateTop = Hex("#AAB2BB");
  p.bolt = Hex("#E3E7EB");
  p.block = Hex("#E89B3C");
  p.fixedBlock = Hex("#6A727C");
  p.bed = Hex("#3B4047");
  p.rail = Hex("#F4F4F4");
  p.line = Hex("#FFD23F");
  p.hole = Hex("#17191C");
  p.start = Hex("#FFFFFF");
  p.finish = Hex("#FFFFFF");
  return p;
}

// Keeps Normal's line, hole, portal, gem, effect and spring colours.
TilePalette Ice() {
  TilePalette p = Normal();
  p.plate = Hex("#6FAAD6");
  p.plateTop = Hex("#DDF3FF");
  p.decor = Hex("#FFFFFF");
  p.fixedPlate = Hex("#3C5F8A");
  p.fixedPlateTop = Hex("#5E84B0");
  p.bolt = Hex("#DDEBF7");
  p.block = Hex("#7FD0F2");
  p.fixedBlock = Hex("#4C6E96");
  p.bed = Hex("#BFE0F4");
  p.rail = Hex("#1459B8");
  p.start = Hex("#1FC98E");
  p.finish = Hex("#FFB81F");
  p.switchDisc = Hex("#FFE066");
  p.toggle = Hex("#FF5C8A");
  p.housing = Hex("#3E5574");
  return p;
}

// Replaces nearly the whole base; only the line and effect colours still come from Normal.
TilePalette Temple() {
  TilePalette p = Normal();
  p.plate = Hex("#A06B33");
  p.plateTop = Hex("#EDCB8A");
  p.decor = Hex("#C9A061");
  p.fixedPlate = Hex("#6E5640");
  p.fixedPlateTop = Hex("#957657");
  p.bolt = Hex("#E8C35A");
  p.block = Hex("#C8A268");
  p.fixedBlock = Hex("#7A6148");
  p.bed = Hex("#D9AE6C");
  p.rail = Hex("#1F5DB8");
  p.start = Hex("#19B57A");
  p.finish = Hex("#FFD23A");
  p.hole = Hex("#2A1D12");
  p.portal1 = Hex("#1BC6B4");
  p.portal2 = Hex("#E2572B");
  p.portalCore = Hex("#21170F");
  p.gem = Hex("#3C6A6C");
  p.gemLit = Hex("#7DFDFF");
  p.spring = Hex("#D9362B");
  p.springPlate = Hex("#FFE7A8");
  p.housing = Hex("#5E4631");
  p.switchDisc = Hex("#E9B949");
  p.toggle = Hex("#C2185B");
  return p;
}

// The one palette that sets decor2.
TilePalette Multi() {
  TilePalette p = Normal();
  p.plate = Hex("#DC7FB0");
  p.plateTop = Hex("#FFE3F1");
  p.decor = Hex("#FFB02E");
  p.decor2 = Hex("#3FC7E8");
  p.fixedPlate = Hex("#7A55B5");
  p.fixedPlateTop = Hex("#9B7AD3");
  p.bolt = Hex("#F3E9FF");
  p.block = Hex("#55D6BE");
  p.fixedBlock = Hex("#6E57A0");
  p.bed = Hex("#FFFFFF");
  p.rail = Hex("#7A3FF2");
  p.start = Hex("#25D07A");
  p.finish = Hex("#FFC21A");
  p.toggle = Hex("#FF7A1A");
  p.switchDisc = Hex("#7FE3FF");
  return p;
}

// The levels' own list: {"themes": [{"theme": 1, "codes": [0, 1, ...]}, ...]}; 0, the empty cell, has no template.
std::vector<TileType> CodesFromLevels(const std::string& assetsDir, int theme, bool& found) {
  // Kept apart from the returned list because a listed theme may have no codes. That gives an
  // empty list with found true, and the defaults are then not used.
  found = false;
  std::ifstream in(assetsDir + "/levels/theme_codes.json");
  if (!in) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  // Malformed JSON or a missing key throws, unlike a missing file, which just leaves found false.
  nlohmann::json j = nlohmann::json::parse(ss.str());
  for (const auto& t : j.at("themes")) {
    if (t.at("theme").get<int>() != theme) continue;
    std::vector<TileType> codes;
    for (const auto& c : t.at("codes"))
      if (c.get<int>() > 0) codes.push_back(static_cast<TileType>(c.get<int>()));
    found = true;
    return codes;
  }
  return {};
}

}  // namespace

std::vector<TileType> DefaultCodes(int theme) {
  // The base for the themes other than 2, which replaces it entirely.
  std::vector<TileType> codes = Range(1, 26);  // blocks, starts, finishes, track pieces and their fixed twins
  if (theme == 2) {
    // Cars start and finish only on coloured tiles, and meet no springs, portals or switches.
    codes = {TileType::Solid};
    Append(codes, Range(10, 26));
    Append(codes, Range(27, 50));
    Append(codes, {TileType::Cross, TileType::FixedCross});
    return codes;
  }
  if (theme == 5) {
    // Several balls at once on plain track: no springs, switches or toggles.
    Append(codes, {TileType::Cross, TileType::FixedCross});
    return codes;
  }
  // Only theme 4 gets 51 to 58. It ends with 26 + 8 + 18 = 52 codes, while themes 1 and 3 have 44.
  if (theme == 4) Append(codes, Range(51, 58));
  Append(codes, Range(59, 76));
  return codes;
}

std::vector<Theme> Themes(const std::string& assetsDir) {
  std::vector<Theme> t(5);
  // The values are matched to Theme's fields by position, so a field added or moved there must be
  // followed in all five entries. The codes stay empty until the loop below.
  t[0] = {1, "normal", Normal(), TrackStyle::Rails, PortalStyle::Ring, PlateStyle::Plain, "balls/Normal", Hex("#29477A"),
          Hex("#4FB6FF"), Hex("#BDEBFF"), {}};
  t[1] = {2, "car", Car(), TrackStyle::Road, PortalStyle::Ring, PlateStyle::Plain, "cars/Car", Hex("#2E3F4F"),
          Hex("#2F8FA3"), Hex("#A6E3D8"), {}};
  t[2] = {3, "ice", Ice(), TrackStyle::Rails, PortalStyle::Ring, PlateStyle::Ice, "balls/Ice", Hex("#1F3C6E"),
          Hex("#2B5DA8"), Hex("#BFE6FF"), {}};
  t[3] = {4, "temple", Temple(), TrackStyle::Rails, PortalStyle::Pyramid, PlateStyle::Stone, "balls/Temple", Hex("#5B3A22"),
          Hex("#FF8A4C"), Hex("#FFE0A3"), {}};
  t[4] = {5, "multi", Multi(), TrackStyle::Rails, PortalStyle::Ring, PlateStyle::Candy, "balls/Gumball", Hex("#5A2D82"),
          Hex("#B05CFF"), Hex("#FFC2E2"), {}};
  // The fallback is decided theme by theme, so one missing from the file gets defaults while the
  // others keep their listed codes.
  for (Theme& th : t) {
    bool found = false;
    th.codes = CodesFromLevels(assetsDir, th.number, found);
    if (!found) th.codes = DefaultCodes(th.number);
  }
  return t;
}

}  // namespace artgen

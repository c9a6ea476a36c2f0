// Reading the packs file into one plan per level.
#include "tools/levelgen/recipe.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace levelgen {
namespace {

using nlohmann::json;

// A knob's value for a level: the level's own override, else interpolated from "first" to "last"
// (which default to each other), else the default.
struct Knobs {
  // The references and the pointer are borrowed, so the JSON values behind them must outlive this
  // object.
  const json& first;
  const json& last;
  const json* own;
  double t;

  const json* Find(const json& j, const char* name) const {
    return j.is_object() && j.contains(name) ? &j.at(name) : nullptr;
  }
  // With an index of 0 or more the knob is read as an array, and a value that is not an array
  // counts as absent, so the search falls through to the next source. An array too short for the
  // index throws.
  double Number(const char* name, double def, int index = -1) const {
    auto pick = [&](const json* j) -> std::optional<double> {
      if (!j) return std::nullopt;
      if (index >= 0) return j->is_array() ? std::optional<double>(j->at(index).get<double>()) : std::nullopt;
      return j->get<double>();
    };
    if (own)
      if (auto v = pick(Find(*own, name))) return *v;
    auto a = pick(Find(first, name));
    auto b = pick(Find(last, name));
    if (!a && !b) return def;
    // A knob given at one end only stays constant over the pack.
    if (!a) a = b;
    if (!b) b = a;
    // From 2 to 5 at t = 0.5 this gives 3.5, which Int rounds to 4.
    return *a + (*b - *a) * t;
  }
  int Int(const char* name, int def, int index = -1) const {
    return static_cast<int>(std::lround(Number(name, def, index)));
  }
};

// Names match exactly, in lower case; any other throws.
ColorTileType Colour(const std::string& name) {
  if (name == "red") return ColorTileType::Red;
  if (name == "blue") return ColorTileType::Blue;
  if (name == "yellow") return ColorTileType::Yellow;
  throw std::runtime_error("unknown car colour \"" + name + "\"");
}

}  // namespace

// Settings and each pack's theme, pack, title, subtitle and seed are required, since at() throws
// on a missing key. The curve, the cycle and the single levels are optional.
Recipes ReadRecipes(const json& file, int levelsPerPack) {
  Recipes r;
  const json& s = file.at("settings");
  r.settings.secondsPerMove = s.at("secondsPerMove").get<double>();
  r.settings.tileSizeAtLeast = s.at("tileSizeAtLeast").get<double>();
  r.settings.timerLeast = s.at("timerLeast").get<int>();
  r.settings.timerSlack = s.at("timerSlackSeconds").get<double>();
  r.settings.stateCap = s.at("stateCap").get<std::size_t>();
  r.settings.layoutsPerLevel = s.at("layoutsPerLevel").get<int>();
  r.settings.scramblesPerLayout = s.at("scramblesPerLayout").get<int>();
  r.settings.teachingMaxMoves = s.at("teachingMaxMoves").get<int>();
  r.settings.scrambleSlack = s.at("scrambleSlack").get<int>();
  // Static, so the references below can bind to it when a pack leaves a section out.
  static const json none = json::object();
  for (const json& p : file.at("packs")) {
    PackRecipe pack;
    pack.theme = p.at("theme").get<int>();
    pack.pack = p.at("pack").get<int>();
    pack.title = p.at("title").get<std::string>();
    pack.subtitle = p.at("subtitle").get<std::string>();
    std::uint64_t seed = p.at("seed").get<std::uint64_t>();
    const json& first = p.contains("first") ? p.at("first") : none;
    const json& last = p.contains("last") ? p.at("last") : none;
    const json& levels = p.contains("levels") ? p.at("levels") : none;
    const json& cycle = p.contains("cycle") ? p.at("cycle") : json::array();
    for (int level = 1; level <= levelsPerPack; ++level) {
      std::string key = std::to_string(level);
      const json* own = levels.contains(key) ? &levels.at(key) : nullptr;
      // Steps repeat: with three of them, level 4 takes the first again. This is a copy, so
      // patching it leaves the cycle intact for later levels.
      json merged = cycle.empty() ? json::object() : cycle.at((level - 1) % cycle.size());
      // Patched on top of the step, so the level's own values win; a null in the patch removes the
      // step's value and lets the curve apply.
      if (own) merged.merge_patch(*own);
      // A cycle step may bend the pack's curve for its own levels with its own "first" and "last".
      json levelFirst = first, levelLast = last;
      // Only the named knobs change: {"balls": 1, "holes": 2} patched with {"holes": 3} keeps
      // balls at 1.
      if (merged.contains("first")) levelFirst.merge_patch(merged.at("first"));
      if (merged.contains("last")) levelLast.merge_patch(merged.at("last"));
      merged.erase("first");
      merged.erase("last");
      // t runs from 0 at level 1 to 1 at the last level; a pack of one level uses 0, which avoids
      // dividing by zero.
      Knobs k{levelFirst, levelLast, &merged, levelsPerPack > 1 ? double(level - 1) / (levelsPerPack - 1) : 0.0};
      LevelPlan plan;
      plan.theme = pack.theme;
      plan.pack = pack.pack;
      plan.level = level;
      // "size" lists columns before rows: [5, 7] is 5 wide and 7 high.
      plan.columns = k.Int("size", 4, 0);
      plan.rows = k.Int("size", 4, 1);
      plan.movesLo = k.Int("moves", 1, 0);
      // Keeps the range from being inverted: "moves" of [6, 4] becomes 6 to 6.
      plan.movesHi = std::max(plan.movesLo, k.Int("moves", 3, 1));
      plan.balls = k.Int("balls", 1);
      plan.holes = k.Int("holes", 1);
      plan.pathMin = k.Int("path", 2, 0);
      plan.pathMax = std::max(plan.pathMin, k.Int("path", 4, 1));
      plan.span = k.Int("span", 0);
      plan.fixedPath = k.Number("fixedPath", 0);
      plan.fixedBlocks = k.Number("fixedBlocks", 0);
      plan.solids = k.Number("solids", 0);
      plan.crosses = k.Number("crosses", 0);
      plan.portalPairs = k.Int("portalPairs", 0);
      plan.toggles = k.Int("toggles", 0);
      plan.switches = k.Int("switches", 0);
      plan.decoys = k.Int("decoys", 0);
      // Flags are numbers on the same curve, so one going from 0 to 1 over ten levels turns on at
      // level 6, where t is 5/9.
      plan.spring = k.Int("spring", 0) != 0;
      plan.timer = k.Int("timer", 0) != 0;
      plan.teaching = k.Int("teaching", 0) != 0;
      if (merged.contains("board")) {
        std::string error;
        // The parser's message gets the pack and level put in front, so the faulty entry can be
        // found.
        auto grid = level_format::ReadGridStrict(merged.at("board").get<std::string>(), error);
        if (!grid) throw std::runtime_error("pack " + std::to_string(pack.pack) + " level " + key + ": " + error);
        plan.board = *grid;
      }
      // Ice and cars follow from the theme alone, not from a knob.
      plan.ice = pack.theme == 3;
      plan.car = pack.theme == 2;
      if (plan.car) {
        // A list from the level or its cycle step replaces the pack's list whole.
        const json* colours = merged.contains("colours") ? &merged.at("colours")
                              : p.contains("colours")     ? &p.at("colours")
                                                          : nullptr;
        if (!colours) throw std::runtime_error("car pack " + std::to_string(pack.pack) + " names no colours");
        // Colours wrap around: three cars with two colours get the first, the second and the first
        // again.
        for (int b = 0; b < plan.balls; ++b)
          plan.colours.push_back(Colour(colours->at(b % colours->size()).get<std::string>()));
      }
      // The same limit as PlayBoard's MaxCells: 10 by 10 passes, 10 by 11 throws.
      if (plan.columns * plan.rows > 100) throw std::runtime_error("boards hold at most 100 cells");
      // Levels of a pack get consecutive seeds: pack seed 2, level 3 gives 2000009. Overflow
      // wraps, as the type is unsigned.
      plan.seed = seed * 1000003ull + static_cast<std::uint64_t>(level);
      pack.levels.push_back(plan);
    }
    r.packs.push_back(std::move(pack));
  }
  return r;
}

}  // namespace levelgen

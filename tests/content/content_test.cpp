// Every shipped level: complete packs, readable files, its theme's codes only, the level rules, and a
// hint script that wins in exactly its target; a failure names the level and what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levelgen/level_checks.h"
#include "levels/format/level_format.h"

namespace {

namespace fs = std::filesystem;
using StepType = HintAction::HintType;

// Levels are numbered from 1 to this count in every pack. The quarters in
// DifficultyRisesWithinEveryPack are written as four runs of ten, so they cover a pack exactly
// only while this is 40.
constexpr int LevelsPerPack = 40;
// Theme number to its number of packs, both counted from 1. The loader and both difficulty tests
// walk this map, so a new pack is read and checked only once its theme's count here includes it.
const std::map<int, int> PacksPerTheme = {{1, 6}, {2, 4}, {3, 4}, {4, 4}, {5, 4}};

// Without the environment variable the path is relative to the working directory the test is
// started from.
fs::path LevelsDir() {
  const char* assets = std::getenv("QUENZA_ASSETS");
  return fs::path(assets ? assets : "assets") / "levels";
}

// Nothing means the file could not be opened; an empty file comes back as an empty string, so the
// loader hands it to the strict reader instead of calling it missing. Binary mode keeps line
// endings as they are on disk.
std::optional<std::string> ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Throws on an unreadable file and on malformed JSON alike; inside a test body GoogleTest turns
// either into a failure of that test.
nlohmann::json ReadJson(const fs::path& p) {
  auto text = ReadText(p);
  if (!text) throw std::runtime_error("cannot read " + p.string());
  return nlohmann::json::parse(*text);
}

struct ShippedLevel {
  int theme = 0, pack = 0, level = 0;
  LevelGrid grid;
  LevelInfo info;
  std::vector<HintAction> hints;
  std::string Name() const {
    return std::to_string(theme) + "/" + std::to_string(pack) + "/" + std::to_string(level);
  }
};

// One way of playing a level's hint script to its end; each says what went wrong, or nothing.
// The rules replay runs now; a replay through the headless game scene joins this list once the
// play scene can be driven headless.
class Replayer {
 public:
  // Replayers are owned and destroyed through unique_ptr<Replayer>, which needs a virtual
  // destructor.
  virtual ~Replayer() = default;
  virtual std::string Name() const = 0;
  virtual std::string Check(const ShippedLevel& level) const = 0;
};

class RulesReplayer : public Replayer {
 public:
  // Takes the codes of all themes, since one replayer serves every level and picks the set by the
  // level's theme in Check. A theme without a set fails its levels rather than letting any code
  // through.
  RulesReplayer(std::map<int, std::set<int>> codes, levelplay::Pace pace) : codes_(std::move(codes)), pace_(pace) {}
  std::string Name() const override { return "rules"; }
  std::string Check(const ShippedLevel& l) const override {
    auto codes = codes_.find(l.theme);
    if (codes == codes_.end()) return "theme has no code list";
    return levelplay::CheckLevel(l.grid, l.info, l.hints, l.theme, codes->second, pace_);
  }

 private:
  std::map<int, std::set<int>> codes_;
  levelplay::Pace pace_;
};

class Content : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so the levels live in statics filled here
  // once. Trouble is collected in problems_ instead of asserted, which lets one run report every
  // bad file.
  static void SetUpTestSuite() {
    levels_ = std::make_unique<std::vector<ShippedLevel>>();
    problems_ = std::make_unique<std::vector<std::string>>();
    for (auto [theme, packs] : PacksPerTheme)
      for (int pack = 1; pack <= packs; ++pack) {
        fs::path dir = LevelsDir() / std::to_string(theme) / std::to_string(pack);
        std::set<std::string> expected;
        for (int level = 1; level <= LevelsPerPack; ++level) {
          ShippedLevel l{theme, pack, level, {}, {}, {}};
          std::string n = std::to_string(level);
          // The names are noted before anything is read, so a file that exists but fails to parse
          // is reported for its error and not also as unexpected.
          expected.insert(n);
          expected.insert(n + "info");
          expected.insert(n + "hint");
          auto grid = ReadText(dir / n), info = ReadText(dir / (n + "info")), hint = ReadText(dir / (n + "hint"));
          if (!grid || !info || !hint) {
            problems_->push_back(l.Name() + ": a file is missing");
            continue;
          }
          std::string error;
          // Each reader runs only if the one before succeeded, so error still holds the message of
          // the first failure, and a filled h implies that g and i are filled too.
          auto g = level_format::ReadGridStrict(*grid, error);
          auto i = g ? level_format::ReadInfoStrict(*info, error) : std::nullopt;
          auto h = i ? level_format::ReadHintsStrict(*hint, error) : std::nullopt;
          if (!h) {
            problems_->push_back(l.Name() + ": " + error);
            continue;
          }
          l.grid = *g;
          l.info = *i;
          l.hints = *h;
          levels_->push_back(std::move(l));
        }
        // directory_iterator throws on a directory that does not exist; a missing pack has already
        // been reported level by level above.
        if (fs::is_directory(dir))
          for (const auto& entry : fs::directory_iterator(dir))
            if (!expected.count(entry.path().filename().string()))
              problems_->push_back(dir.string() + ": unexpected file " + entry.path().filename().string());
      }
  }
  static void TearDownTestSuite() {
    levels_.reset();
    problems_.reset();
  }

  // Null when the level is not listed or did not load, as levels_ holds only levels whose three
  // files were all read.
  static const ShippedLevel* Find(int theme, int pack, int level) {
    for (const auto& l : *levels_)
      if (l.theme == theme && l.pack == pack && l.level == level) return &l;
    return nullptr;
  }

  // Read once for the whole suite.
  inline static std::unique_ptr<std::vector<ShippedLevel>> levels_;
  inline static std::unique_ptr<std::vector<std::string>> problems_;
};

// Caps a failure message at 50 lines: 53 problems print the first 50 and then "... and 3 more".
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size() && i < 50; ++i) out += lines[i] + "\n";
  if (lines.size() > 50) out += "... and " + std::to_string(lines.size() - 50) + " more\n";
  return out;
}

TEST_F(Content, EveryPackShipsItsLevelsAsReadableFiles) {
  EXPECT_TRUE(problems_->empty()) << Join(*problems_);
  // 6 + 4 + 4 + 4 + 4 = 22 packs of 40 levels. The literal is separate from the constants, so
  // changing either of them means changing it as well.
  EXPECT_EQ(levels_->size(), 880u);
}

TEST_F(Content, EveryLevelKeepsTheRulesAndItsHintWinsInItsTarget) {
  nlohmann::json codesFile = ReadJson(LevelsDir() / "theme_codes.json");
  std::map<int, std::set<int>> codes;
  for (const auto& t : codesFile.at("themes")) codes[t.at("theme").get<int>()] = t.at("codes").get<std::set<int>>();
  nlohmann::json packs = ReadJson(QUENZA_PACKS_FILE);
  // The two values are matched by position and are both doubles, so swapping them would still
  // compile.
  levelplay::Pace pace{packs.at("settings").at("secondsPerMove").get<double>(),
                       packs.at("settings").at("tileSizeAtLeast").get<double>()};
  std::vector<std::unique_ptr<Replayer>> replayers;
  replayers.push_back(std::make_unique<RulesReplayer>(codes, pace));
  std::vector<std::string> failures;
  for (const auto& l : *levels_)
    for (const auto& r : replayers)
      if (std::string why = r->Check(l); !why.empty()) failures.push_back(l.Name() + " (" + r->Name() + "): " + why);
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

TEST_F(Content, HintScriptsEndWithARollForEveryBall) {
  std::vector<std::string> failures;
  for (const auto& l : *levels_) {
    int balls = 0;
    for (int r = 0; r < l.grid.rows(); ++r)
      for (int c = 0; c < l.grid.columns(); ++c) balls += routing::Info(static_cast<TileType>(l.grid.At(r, c))).start;
    std::set<int> rolled;
    // Walks back from the end and stops at the first step that isn't a roll. Repeated rolls of one
    // ball count once.
    for (auto it = l.hints.rbegin(); it != l.hints.rend() && it->type == StepType::Roll; ++it) rolled.insert(it->ballIndex);
    // Distinct indices, as many as there are balls, with lowest 0 and highest balls - 1, can only
    // be the full range: for three balls {0, 1, 2} passes and {0, 1, 3} fails. The set is looked
    // into only when balls is not zero, because an empty set has no first element.
    if (static_cast<int>(rolled.size()) != balls || (balls && (*rolled.begin() != 0 || *rolled.rbegin() != balls - 1)))
      failures.push_back(l.Name() + ": the script does not end with a roll of each of its " + std::to_string(balls) +
                         " balls");
  }
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

TEST_F(Content, IntroductionsAreShortAndFastForwardLevelsAreTimerLevels) {
  struct Intro {
    int theme, pack, level;
    // True demands Timer mode; false demands nothing about the mode.
    bool timer;
  };
  const Intro intros[] = {{1, 1, 1, false}, {1, 1, 10, false}, {1, 3, 1, false}, {1, 4, 1, true},  {1, 4, 3, true},
                          {1, 5, 1, true},  {1, 6, 1, false},  {4, 1, 1, false}, {4, 2, 1, false}, {4, 2, 3, true},
                          {3, 1, 1, false}, {2, 1, 1, false},  {2, 1, 2, true},  {5, 1, 1, false}};
  for (const Intro& i : intros) {
    const ShippedLevel* l = Find(i.theme, i.pack, i.level);
    ASSERT_TRUE(l) << i.theme << "/" << i.pack << "/" << i.level << " missing";
    EXPECT_LE(l->info.MinMoves, 3) << l->Name() << " is an introduction";
    EXPECT_FALSE(l->hints.empty()) << l->Name();
    // The expectation above does not stop the test, and back() on an empty vector is undefined.
    if (!l->hints.empty()) {
      EXPECT_EQ(l->hints.back().type, StepType::Roll) << l->Name();
    }
    if (i.timer) {
      EXPECT_EQ(l->info.GameMode, GameMode::Timer) << l->Name() << " is a Timer level";
    }
  }
}

TEST_F(Content, DifficultyRisesWithinEveryPack) {
  for (auto [theme, packs] : PacksPerTheme)
    for (int pack = 1; pack <= packs; ++pack) {
      // Averages over each quarter of the pack never fall.
      double previous = 0;
      // Quarter q covers levels 10q + 1 to 10q + 10, so q = 1 is 11 to 20. Equal averages pass,
      // and introductions count here.
      for (int q = 0; q < 4; ++q) {
        double sum = 0;
        for (int level = q * 10 + 1; level <= q * 10 + 10; ++level) sum += Find(theme, pack, level)->info.MinMoves;
        EXPECT_GE(sum / 10, previous) << theme << "/" << pack << " quarter " << q + 1;
        previous = sum / 10;
      }
    }
}

// The targets of a pack's levels in order, without its introductions (they stay short wherever they are).
std::vector<int> Targets(const std::function<const ShippedLevel*(int)>& level, const std::set<int>& intros) {
  std::vector<int> out;
  for (int l = 1; l <= LevelsPerPack; ++l)
    if (!intros.count(l)) out.push_back(level(l)->info.MinMoves);
  return out;
}

TEST_F(Content, DifficultyRisesAcrossEveryTheme) {
  // Names the same levels as the table in the introductions test, so the two change together. An
  // introduction left out here would enter the targets and, as a pack's first level, pull down the
  // value compared with the previous pack.
  const std::map<std::pair<int, int>, std::set<int>> intros = {{{1, 1}, {1, 10}}, {{1, 3}, {1}}, {{1, 4}, {1, 3}},
                                                              {{1, 5}, {1}},      {{1, 6}, {1}}, {{2, 1}, {1, 2}},
                                                              {{3, 1}, {1}},      {{4, 1}, {1}}, {{4, 2}, {1, 3}},
                                                              {{5, 1}, {1}}};
  for (auto [theme, packs] : PacksPerTheme) {
    std::vector<int> before;
    for (int pack = 1; pack <= packs; ++pack) {
      std::string name = std::to_string(theme) + "/" + std::to_string(pack);
      auto it = intros.find({theme, pack});
      std::vector<int> targets = Targets([&](int l) { return Find(theme, pack, l); },
                                         it == intros.end() ? std::set<int>{} : it->second);
      ASSERT_FALSE(targets.empty());
      if (pack == 1) {
        // Asks for level 1 directly, because targets leaves it out when it is an introduction.
        EXPECT_LE(Find(theme, pack, 1)->info.MinMoves, 3) << name << " starts gently";
      } else {
        // Where the pack before stood at its middle, and beyond where it ended.
        std::vector<int> sorted = before;
        // Only a copy is sorted: before must stay in level order so that before.back() is the last
        // level's target, not the largest.
        std::sort(sorted.begin(), sorted.end());
        // The start may lie one move below the middle: with a middle of 9, a first target of 8
        // passes and 7 fails. For an even count the upper of the two middle values is taken, index
        // 19 of 38.
        EXPECT_GE(targets.front() + 1, sorted[sorted.size() / 2]) << name << " starts below the last pack's middle";
        EXPECT_GT(targets.back(), before.back()) << name << " ends no further than the pack before";
      }
      if (pack == packs) {
        EXPECT_GE(targets.back(), 20) << name << " is the theme's last pack";
      }
      before = targets;
    }
  }
}

}  // namespace

// The game in a window in other languages: a level's pause card and settings dialog in Japanese,
// Korean, Russian and Traditional Chinese.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/resources/assets.h"
#include "engine/store/prefs.h"
#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"

namespace {

struct Shot {
  std::shared_ptr<engine::Texture> t;
  float Brightness(int x, int y) const {  // origin top-left, as written
    std::size_t i = (static_cast<std::size_t>(y) * t->width + x) * 4;
    return (t->rgba[i] + t->rgba[i + 1] + t->rgba[i + 2]) / 3.0f;
  }
  // Mean brightness and the share of dark (text) pixels in a box.
  void Stats(int x0, int y0, int x1, int y1, float& mean, float& dark) const {
    double sum = 0;
    int n = 0, d = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const float v = Brightness(x, y);
        sum += v;
        d += v < 90.0f ? 1 : 0;
        ++n;
      }
    mean = static_cast<float>(sum / n);
    dark = static_cast<float>(d) / n;
  }
  // A fingerprint of the box's pixels, to tell two texts apart.
  double Print(int x0, int y0, int x1, int y1) const {
    double s = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) s += Brightness(x, y) * ((x * 7 + y * 13) % 31);
    return s;
  }
};

class LocalisedWindow : public ::testing::Test {
 protected:
  std::map<std::string, Shot> Load(const std::vector<std::string>& names) {
    engine::EngineOptions o;
    o.assetsDir = shots.str();
    o.logToStderr = false;
    engine_ = std::make_unique<engine::Engine>(o);
    std::map<std::string, Shot> out;
    for (const auto& n : names) out[n] = Shot{engine_->assets().LoadTexture(n)};
    return out;
  }
  testing_support::TempDir data, shots;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(LocalisedWindow, PauseCardAndSettingsReadInFourScripts) {
  data.Write("input.txt",
             "105 key back\n"
             "150 tap Main Camera/Cards/PauseCard/Settings\n");
  std::vector<std::string> names;
  for (const char* lang : {"Japanese", "Korean", "Russian", "ChineseTraditional"}) {
    testing_support::TempDir run;
    const std::string pause = std::string("pause_") + lang, settings = std::string("settings_") + lang;
    std::vector<std::string> args{QUENZA_EXE, "--level", "1/1/5", "--size", "540x960", "--lang", lang,
                                  "--frames", "190", "--data-dir", run.str(),
                                  "--input", (data.path() / "input.txt").string(),
                                  "--screenshot", "140:" + (shots.path() / (pause + ".png")).string(),
                                  "--screenshot", "185:" + (shots.path() / (settings + ".png")).string()};
    ASSERT_EQ(window_testing::RunProcess(args, (run.path() / "out.txt").string()), 0) << lang;
    engine::Prefs store((run.path() / "prefs.sqlite3").string());
    EXPECT_EQ(store.GetString("Localizer_defLang"), lang);
    names.push_back(pause);
    names.push_back(settings);
  }
  std::map<std::string, Shot> s = Load(names);
  std::vector<double> titles;
  for (const auto& [name, shot] : s) {
    ASSERT_TRUE(shot.t) << name;
    ASSERT_EQ(shot.t->width, 540);
    float mean = 0, dark = 0;
    // The card: a light panel in the middle with dark writing on it, the title in its top part.
    shot.Stats(60, 240, 480, 660, mean, dark);
    EXPECT_GT(mean, 170.0f) << name;
    const bool pause = name.rfind("pause_", 0) == 0;
    const int top = pause ? 250 : 195;  // the settings card is the taller one
    shot.Stats(120, top, 420, top + 75, mean, dark);
    EXPECT_GT(dark, 0.03f) << name << ": no title written";
    if (pause) titles.push_back(shot.Print(120, top, 420, top + 75));
  }
  // Four scripts, four different titles.
  for (std::size_t i = 0; i < titles.size(); ++i)
    for (std::size_t j = i + 1; j < titles.size(); ++j) EXPECT_NE(titles[i], titles[j]);
}

}  // namespace

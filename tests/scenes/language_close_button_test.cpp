// The language dialog's close X, opened through the real settings paths of the menu and of a level
// on phone and tablet screens: it sits on its own card, and in a level clear of the top boxes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "localisation/game_language.h"
#include "play/game_controller.h"
#include "play/language_menu_ui.h"
#include "tests/support/scene_harness.h"

namespace {

using testing_support::SceneHarness;
using testing_support::TempDir;

struct Rect {
  // Starts inside out, so the first point folded in replaces both corners. Left untouched, it
  // contains no point and overlaps nothing on a real screen.
  glm::vec2 min{1e9f}, max{-1e9f};
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // Strict comparisons: boxes that only share an edge, such as x from 0 to 10 and from 10 to 20,
  // do not overlap, while Contains counts the edge as inside.
  bool Overlaps(const Rect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  glm::vec2 Centre() const { return (min + max) * 0.5f; }
};

// Where the main camera shows the object's drawn box, in screen pixels.
Rect OnScreen(SceneHarness& h, const std::string& path) {
  engine::GameObject* o = h.Find(path);
  // EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a function that
  // returns a value; the early returns below guard the pointers instead.
  EXPECT_NE(o, nullptr) << path;
  Rect r;
  if (!o) return r;
  auto* renderer = o->GetComponent<engine::Renderer>();
  EXPECT_NE(renderer, nullptr) << path;
  if (!renderer) return r;
  glm::vec3 lo, hi;
  renderer->WorldBounds(lo, hi);
  const engine::Camera* cam = engine::Camera::main();
  // The three low bits of i pick low or high on x, y and z: i = 5 gives hi.x, lo.y, hi.z. All
  // eight corners are projected, since under a turned or perspective camera any of them can be the
  // outermost on screen.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    const glm::vec3 s = cam->WorldToScreenPoint(corner);
    r.min = glm::min(r.min, glm::vec2(s));
    r.max = glm::max(r.max, glm::vec2(s));
  }
  return r;
}

void Tap(SceneHarness& h, const std::string& object, int after) { h.Play("1 tap " + object + "\n", after); }

TEST(LanguageCloseButton, SitsOnItsCardInTheMenuAndInALevelOnEveryScreen) {
  const struct {
    bool inLevel;
    int width, height;
  } cases[] = {{false, 540, 960}, {false, 1080, 2400}, {false, 1536, 2048},
               {true, 540, 960},  {true, 1080, 2400},  {true, 1536, 2048}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.inLevel ? "level " : "menu ") + std::to_string(c.width) + "x" + std::to_string(c.height));
    // Declared before the harness, so it is destroyed after it, and each case gets its own
    // directory.
    TempDir data;
    SceneHarness h(data.str(), c.width, c.height);
    GameLanguage::SetSelectedLanguage(Language::English);
    std::string card;
    if (c.inLevel) {
      GameSaveState& save = GameSaveState::Instance();
      save.CurrentGameTheme(GameTheme::Normal);
      save.currentLevelPack(1);
      save.currentGameLevel(3);
      h.eng().LoadSceneNow("SceneGame");
      h.Frame();
      GameController& gc = *h.eng().activeScene()->FindObjectOfType<GameController>();
      // A failed ASSERT leaves the whole test, so the remaining cases do not run.
      ASSERT_TRUE(h.StepUntil([&] { return gc.currentGameState != GameState::Initialized &&
                                           gc.currentGameState != GameState::None; }, 240));
      // The order matters: each tap opens the card that holds the next button.
      Tap(h, "Main Camera/ButtonBar/Menu", 20);
      Tap(h, "Main Camera/Cards/PauseCard/Settings", 20);
      Tap(h, "Main Camera/Cards/SettingsCard/Language", 20);
      card = "Main Camera/Cards/LanguageCard";
    } else {
      h.store().SetInt("quenza2_firstRun", 1);
      h.eng().LoadSceneNow("SceneMenu");
      h.Frame();
      Tap(h, "SettingsButton", 20);
      Tap(h, "SettingsCard/Language", 20);
      card = "LanguageCard";
    }
    LanguageMenuUI& dialog = *h.Find(card)->GetComponent<LanguageMenuUI>();
    // The boxes are measured only once the card is at rest; in mid-move they would not show its
    // final place.
    ASSERT_TRUE(dialog.isOnScreen && !dialog.isMoving);
    const Rect panel = OnScreen(h, card + "/Panel"), close = OnScreen(h, card + "/Close");
    // Wholly on the card, at its top-right corner.
    EXPECT_TRUE(panel.Contains(close.min) && panel.Contains(close.max));
    EXPECT_GT(close.Centre().x, panel.Centre().x);
    // Screen y grows upwards here, so the larger value is the higher one.
    EXPECT_GT(close.Centre().y, panel.Centre().y);
    if (c.inLevel) {
      EXPECT_FALSE(close.Overlaps(OnScreen(h, "Main Camera/HUD/MovesPanel")));
    }
  }
}

}  // namespace

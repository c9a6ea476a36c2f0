// The shipped menu's pack list and level grid, headless: drags that scroll, stop and coast, the
// press on release, the header line, the opening scroll position on each screen shape, the key
// badges and the pack buttons' looks and padlock.
#include "tests/menus/menu_scene.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/level_pack_manager.h"
#include "menus/level_button.h"
#include "menus/pack_button.h"
#include "menus/pack_padlock_unlock.h"

namespace {

using menu_testing::MenuScene;

constexpr float kEps = 1e-4f;

// A fresh menu on a screen of its own size, with helpers to reach the lists and point at them.
class Lists : public ::testing::Test {
 protected:
  explicit Lists(int width = 1080, int height = 1920) : m(data.str(), width, height) {}

  LevelSelectMenu& lists() { return m.lists(); }
  const engine::Camera& cam() { return *lists().levelSelectCamera; }
  float GridY() { return lists().levelButtonParent->localPosition.y; }
  float PackY() { return lists().packButtonParent->localPosition.y; }
  glm::vec3 At(const std::string& object) { return m.Find(object)->transform().position(); }
  // Script coordinates (top-left origin) of a world point seen by the lists' camera.
  std::string Px(glm::vec3 world) {
    const glm::vec3 s = cam().WorldToScreenPoint(world);
    return std::to_string(s.x) + " " + std::to_string(m.eng().screenHeight() - s.y);
  }
  // Press at a world point, move it by dy world units over `frames`, then hold or let go.
  void DragFrom(glm::vec3 from, float dy, int frames, bool release = true, int after = 2) {
    std::string s = "1 down " + Px(from) + "\n";
    for (int i = 1; i <= frames; ++i) s += std::to_string(1 + i) + " move " + Px(from + glm::vec3(0, dy * i / frames, 0)) + "\n";
    if (release) s += std::to_string(frames + 2) + " up " + Px(from + glm::vec3(0, dy, 0)) + "\n";
    m.Play(s, after);
  }
  void Release(glm::vec3 at) { m.Play("1 up " + Px(at) + "\n", 0); }

  void OpenPacks() {
    m.Open();
    m.Tap("TurntableUI/ThemePlay");
    m.Step(30);
  }
  void OpenGrid(int pack = 1) {
    OpenPacks();
    m.Tap("PackButton" + std::to_string(pack));
    m.Step(30);
    ASSERT_TRUE(lists().showingLevels);
  }
  bool LeftForAGame() { return m.scene() != "SceneMenu" || m.eng().sceneLoadPending(); }

  testing_support::TempDir data;
  MenuScene m;
};

// Tables of cases, each on a menu of its own (one engine runs at a time).
class ListCases : public ::testing::Test {};

// Opens the current theme's pack list on a menu, and a pack's grid when asked.
void OpenList(MenuScene& s, int pack = 0) {
  s.Open();
  s.Tap("TurntableUI/ThemePlay");
  if (pack == 0) return;
  s.Step(30);
  s.Tap("PackButton" + std::to_string(pack));
}

// ---------------------------------------------------------------- dragging

TEST_F(Lists, ADragScrollsTheGridAndItsReleaseOverALevelIsNoPress) {
  m.store().SetInt("qz2curLevel1_1", 12);
  OpenGrid();
  const float start = GridY();
  const glm::vec3 from = At("LevelButton5");
  DragFrom(from, 1.2f, 8, false, 0);
  EXPECT_GT(GridY(), start + 0.5f);
  // Released over an open level: the drag ends, nothing starts.
  Release(from + glm::vec3(0, 1.2f, 0));
  ASSERT_FALSE(LeftForAGame());
  m.Step(30);
  ASSERT_FALSE(LeftForAGame());
  // A press of its own afterwards plays the level under it.
  m.Tap("LevelButton5", 1);
  EXPECT_EQ(m.scene(), "SceneGame");
  EXPECT_EQ(GameSaveState::Instance().currentGameLevel(), 5);
}

TEST_F(ListCases, AMoveWithinTheThresholdIsStillAPressAndOneBeyondItIsADrag) {
  const struct {
    float travel;  // world units between press and release
    bool press;
  } cases[] = {{0.0f, true}, {0.15f, true}, {0.35f, false}};
  for (const auto& c : cases) {
    testing_support::TempDir d;
    MenuScene s(d.str());
    s.store().SetInt("qz2curLevel1_1", 12);
    OpenList(s, 1);
    s.Step(30);
    const engine::Camera& c2 = *s.lists().levelSelectCamera;
    auto px = [&](glm::vec3 w) {
      const glm::vec3 p = c2.WorldToScreenPoint(w);
      return std::to_string(p.x) + " " + std::to_string(s.eng().screenHeight() - p.y);
    };
    const glm::vec3 from = s.Find("LevelButton6")->transform().position();
    const glm::vec3 to = from + glm::vec3(0, c.travel, 0);
    s.Play("1 down " + px(from) + "\n3 move " + px(to) + "\n5 move " + px(to) + "\n6 up " + px(to) + "\n", 1);
    EXPECT_EQ(s.scene() == "SceneGame", c.press) << c.travel;
  }
}

TEST_F(Lists, DraggingStopsAtEitherEndOfTheGrid) {
  m.store().SetInt("qz2curLevel1_1", 12);
  OpenGrid();
  LevelSelectMenu& l = lists();
  const float lower = l.lowerLevelBound;
  // 40 levels: the top of the grid may rise to half of (lower + 12 rows).
  EXPECT_NEAR(l.higherLevelBound, (lower + 12.0f * 1.4f) * 0.5f, kEps);
  DragFrom(At("LevelButton9"), 30.0f, 20, false);
  EXPECT_NEAR(GridY(), l.higherLevelBound, kEps);
  Release(At("LevelButton9"));
  m.Step(30);
  EXPECT_NEAR(GridY(), l.higherLevelBound, kEps);
  EXPECT_EQ(l.menuInertia, 0.0f);
  DragFrom(At("LevelButton9"), -30.0f, 20, false);
  EXPECT_NEAR(GridY(), lower, kEps);
  Release(At("LevelButton9"));
}

TEST_F(Lists, AReleasedDragCoastsSlowingDownAndStopsAtOnceAtTheLimit) {
  m.store().SetInt("qz2curLevel1_1", 12);
  OpenGrid();
  LevelSelectMenu& l = lists();
  // A slow, short flick up: it coasts on, slower each frame, and comes to rest short of the top.
  DragFrom(At("LevelButton9"), 1.2f, 6, true, 0);
  const float speed = l.menuInertia;
  ASSERT_GT(speed, 0.05f);
  std::vector<float> ys{GridY()};
  for (int i = 0; i < 40; ++i) {
    m.Frame();
    ys.push_back(GridY());
  }
  EXPECT_GT(ys[1], ys[0]);
  EXPECT_GT(ys[1] - ys[0], ys[10] - ys[9]);  // slowing down
  EXPECT_EQ(l.menuInertia, 0.0f);
  EXPECT_LT(ys.back(), l.higherLevelBound - 0.1f);
  const float rest = ys.back();
  m.Step(10);
  EXPECT_EQ(GridY(), rest);

  // A fast flick towards the top: it coasts into the limit and stops there in that frame.
  DragFrom(At("LevelButton9"), 6.0f, 6, true, 0);
  ASSERT_GT(l.menuInertia, 0.5f);
  bool reached = false;
  for (int i = 0; i < 60 && !reached; ++i) {
    m.Frame();
    reached = std::fabs(GridY() - l.higherLevelBound) < kEps;
  }
  ASSERT_TRUE(reached);
  EXPECT_EQ(l.menuInertia, 0.0f);
}

TEST_F(Lists, APackListOfFourPacksDoesNotScrollButItsPacksStillPress) {
  (void)GameSaveState::Instance().CurrentGameTheme();  // the stored theme is read first
  GameSaveState::Instance().CurrentGameTheme(GameTheme::Temple);  // four packs
  m.store().SetInt("qz2lplcked4_1", 0);  // one open, so the play button shows
  OpenPacks();
  ASSERT_EQ(lists().numActivePackButtons, 4);
  const float start = PackY();
  EXPECT_LE(lists().higherPackBound, lists().lowerPackBound);
  // Half a unit up within pack 2: a drag on a list that scrolls, a press on this one.
  DragFrom(At("PackButton2"), 0.5f, 8, false);
  EXPECT_EQ(PackY(), start);
  EXPECT_FALSE(lists().inputDown);
  EXPECT_FALSE(lists().isDragging);
  Release(At("PackButton2") + glm::vec3(0, 0.5f, 0));
  m.Step(2);
  EXPECT_TRUE(m.dialog().isOnScreen);
  EXPECT_EQ(GameSaveState::Instance().currentLevelPack(), 2);
}

TEST_F(Lists, ASixPackListScrollsWithinItsLimits) {
  OpenPacks();
  ASSERT_EQ(lists().numActivePackButtons, 6);
  const float lower = lists().lowerPackBound;
  EXPECT_NEAR(lists().higherPackBound, lower + 2.0f * 1.8f, kEps);
  DragFrom(At("PackButton3"), 10.0f, 12, false);
  EXPECT_NEAR(PackY(), lists().higherPackBound, kEps);
  EXPECT_TRUE(lists().inputDown);
  Release(At("PackButton3"));
  m.Step(20);
  EXPECT_FALSE(lists().showingLevels);  // the drag's release opened nothing
  EXPECT_FALSE(m.dialog().isOnScreen);
}

TEST_F(Lists, AReleaseOnALevelAboveTheHeaderLineDoesNothing) {
  m.store().SetInt("qz2curLevel1_1", 12);
  OpenGrid();
  // Scrolled up until the first row's middle shows between the header line (half a row above the
  // grid's top) and the top of the list's view; the second row is well below the line.
  lists().levelButtonParent->localPosition.y = lists().lowerLevelBound + 0.85f;
  m.Step(2);
  m.Tap("LevelButton1");
  EXPECT_FALSE(LeftForAGame());
  m.Tap("LevelButton5", 1);
  EXPECT_EQ(m.scene(), "SceneGame");
  EXPECT_EQ(GameSaveState::Instance().currentGameLevel(), 5);
}

// ---------------------------------------------------------------- opening scroll position

TEST_F(ListCases, TheGridOpensAtTheRowOfTheCurrentLevel) {
  const struct {
    int current;  // levels 1 to current - 1 are won
    int rows;     // rows scrolled past
  } cases[] = {{5, 0}, {16, 0}, {17, 3}, {21, 4}, {30, 5}, {40, 5}, {41, 0}};
  for (const auto& c : cases) {
    for (bool tall : {false, true}) {
      testing_support::TempDir d;
      MenuScene s(d.str(), 1080, tall ? 2400 : 1920);
      s.store().SetInt("qz2curLevel1_1", c.current);
      OpenList(s, 1);
      LevelSelectMenu& l = s.lists();
      ASSERT_TRUE(l.showingLevels);
      // Rows are 1.4 high, 0.8 of that on a tall screen, which also starts 0.15 further down.
      const float row = tall ? 1.4f * 0.8f : 1.4f;
      const float expected = c.rows == 0 ? 0.0f : c.rows * row + (tall ? 0.15f : 0.0f);
      EXPECT_NEAR(l.levelButtonParent->localPosition.y - l.lowerLevelBound, expected, kEps)
          << c.current << (tall ? " tall" : "");
    }
  }
}

TEST_F(ListCases, ThePackListOpensWithTheLastOpenPackInView) {
  const struct {
    int lastOpen;
    int rows;
  } cases[] = {{1, 0}, {4, 0}, {5, 1}, {6, 2}};
  for (const auto& c : cases) {
    for (bool tall : {false, true}) {
      testing_support::TempDir d;
      MenuScene s(d.str(), 1080, tall ? 2400 : 1920);
      for (int p = 2; p <= c.lastOpen; ++p) s.store().SetInt("qz2lplcked1_" + std::to_string(p), 0);
      OpenList(s);
      LevelSelectMenu& l = s.lists();
      const float row = tall ? 1.8f * 0.92f * 0.85f : 1.8f;
      EXPECT_NEAR(l.packButtonParent->localPosition.y - l.lowerPackBound, c.rows * row, kEps)
          << c.lastOpen << (tall ? " tall" : "");
      // Back out and in again: the same place.
      s.Step(30);
      s.Back();
      s.Step(20);
      s.Tap("TurntableUI/ThemePlay");
      EXPECT_NEAR(l.packButtonParent->localPosition.y - l.lowerPackBound, c.rows * row, kEps)
          << c.lastOpen << (tall ? " tall, again" : " again");
    }
  }
}

TEST_F(ListCases, ThePackRowsAndLevelCellsFollowTheScreenShape) {
  const struct {
    int w, h;
    float packPitch, levelPitchX, levelPitchY;
  } cases[] = {{1080, 1920, 1.8f, 1.3f, 1.4f},
               {1080, 2400, 1.8f * 0.92f, 1.3f * 0.84f, 1.4f * 0.8f},
               {1536, 2048, 1.8f * 1.1f, 1.3f, 1.4f * 0.95f}};
  for (const auto& c : cases) {
    testing_support::TempDir d;
    MenuScene s(d.str(), c.w, c.h);
    s.Open();
    s.Tap("TurntableUI/ThemePlay");
    s.Step(30);
    auto local = [&](const std::string& o) { return s.Find(o)->transform().localPosition; };
    EXPECT_NEAR(local("PackButton1").y - local("PackButton2").y, c.packPitch, kEps) << c.w << "x" << c.h;
    s.Tap("PackButton1");
    s.Step(30);
    EXPECT_NEAR(local("LevelButton2").x - local("LevelButton1").x, c.levelPitchX, kEps) << c.w << "x" << c.h;
    EXPECT_NEAR(local("LevelButton1").y - local("LevelButton5").y, c.levelPitchY, kEps) << c.w << "x" << c.h;
  }
}

// Each language's titles, and a title and a subtitle far too long for their boxes: all texts of one
// kind share one size, never below its floor, the long ones shrink the whole list, and every
// subtitle is smaller than the titles.
TEST_F(ListCases, EveryPackTitleAndSubtitleSharesOneSizeInEveryLanguage) {
  const struct {
    Language lang;
    bool longTexts;
  } cases[] = {{Language::English, false}, {Language::German, false}, {Language::Russian, false},
               {Language::Japanese, false}, {Language::English, true}};
  float englishSize[2] = {0.0f, 0.0f};  // titles, subtitles
  for (const auto& c : cases) {
    testing_support::TempDir d;
    MenuScene s(d.str());
    GameLanguage::SetSelectedLanguage(c.lang);
    if (c.longTexts) {
      LevelPack& p3 = *LevelPackManager::Instance().GetLevelPack(GameTheme::Normal, 3);
      p3.PackTitle = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
      p3.PackDescription = "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM";
    }
    s.Open();
    s.Tap("TurntableUI/ThemePlay");
    s.Step(30);
    LevelSelectMenu& l = s.lists();
    float titleSize = 0.0f;
    for (auto part : {&PackButton::packTitleText, &PackButton::packDescriptionText}) {
      const bool title = part == &PackButton::packTitleText;
      float smallest = 1e9f, largest = 0.0f;
      bool allFixed = true;
      for (int i = 0; i < l.numActivePackButtons; ++i) {
        engine::SdfText& t = *(l.packButtons[static_cast<std::size_t>(i)].get()->*part);
        t.ForceMeshUpdate();
        smallest = std::min(smallest, t.fontSizeFitted());
        largest = std::max(largest, t.fontSizeFitted());
        allFixed = allFixed && !t.enableAutoSizing;
      }
      const float floor = title ? LevelSelectMenu::titleFontFloor : LevelSelectMenu::descriptionFontFloor;
      const std::string what = std::string(LanguageName(c.lang)) + (c.longTexts ? " long" : "") +
                               (title ? " titles" : " subtitles");
      EXPECT_TRUE(allFixed) << what;
      EXPECT_NEAR(smallest, largest, kEps) << what;
      EXPECT_GE(smallest, floor - kEps) << what;
      float& english = englishSize[title ? 0 : 1];
      if (c.longTexts)
        EXPECT_LT(largest, english - kEps) << what;  // the long one set the size
      else if (c.lang == Language::English)
        english = smallest;
      if (title)
        titleSize = smallest;
      else
        EXPECT_LT(largest, titleSize) << what;
    }
    GameLanguage::SetSelectedLanguage(Language::English);
  }
}

TEST_F(Lists, KeyBadgesMarkTheLevelsWhoseKeyIsStillToWin) {
  LevelPack& pack = *LevelPackManager::Instance().GetLevelPack(GameTheme::Normal, 1);
  ASSERT_GE(pack.PackKeys.size(), 2u);
  const int claimed = pack.PackKeys[0];
  GameSaveState::Instance().GrantLevelKey(GameTheme::Normal, 1, claimed);
  OpenGrid();
  for (int i = 0; i < lists().numActiveButtons; ++i) {
    const int level = i + 1;
    const bool carries = std::find(pack.PackKeys.begin(), pack.PackKeys.end(), level) != pack.PackKeys.end();
    EXPECT_EQ(lists().levelButtons[static_cast<std::size_t>(i)]->keyObject->activeSelf(), carries && level != claimed)
        << level;
  }
}

// ---------------------------------------------------------------- pack buttons

class PackButtons : public Lists {
 protected:
  PackButton& Pack(int number) { return *lists().packButtons[static_cast<std::size_t>(number - 1)]; }
  glm::vec2 Offset(PackButton& b) {
    return b.padlockLarge->GetComponent<engine::Renderer>()->material().GetTextureOffset("_MainTex");
  }
};

TEST_F(PackButtons, LockedOpenAndStarredPacksShowTheirOwnLook) {
  // Pack 1 with a star of its own, pack 2 open without any, pack 3 locked.
  m.store().SetInt("qz2lplcked1_2", 0);
  m.store().SetInt("qz2curLevel1_1", 2);
  m.store().SetInt("qz2stars_1_1_1", 3);
  OpenPacks();
  PackButton& starred = Pack(1);
  PackButton& fresh = Pack(2);
  PackButton& locked = Pack(3);
  const LevelPack& lp3 = *LevelPackManager::Instance().GetLevelPack(GameTheme::Normal, 3);
  EXPECT_EQ(locked.packKeysCostText->text, std::to_string(lp3.KeysToUnlock));
  EXPECT_TRUE(locked.packKeysCostText->gameObject().activeSelf());
  EXPECT_EQ(locked.packStarsOrLockedText->text, "");
  EXPECT_TRUE(locked.packLockedUIParent->activeSelf());
  EXPECT_TRUE(locked.padlockLarge->gameObject().activeSelf());
  EXPECT_FALSE(locked.packExclamationMark->activeSelf());
  EXPECT_FALSE(locked.packStarIcon->activeSelf());

  EXPECT_EQ(fresh.packStarsOrLockedText->text, "0%");
  EXPECT_TRUE(fresh.packExclamationMark->activeSelf());
  EXPECT_FALSE(fresh.packLockedUIParent->activeSelf());
  EXPECT_FALSE(fresh.packKeysCostText->gameObject().activeSelf());
  EXPECT_TRUE(fresh.packStarIcon->activeSelf());

  EXPECT_FALSE(starred.packExclamationMark->activeSelf());
  EXPECT_FALSE(starred.padlockLarge->gameObject().activeSelf());
  EXPECT_EQ(starred.packStarsOrLockedText->text, "2%");  // 3 of 120

  // Each shows the one background of its lock state.
  auto shown = [](PackButton& b) {
    std::vector<engine::GameObject*> on;
    for (auto* r : {&b.unlockedClassicBackground, &b.unlockedCarBackground, &b.unlockedIceBackground,
                    &b.unlockedTempleBackground, &b.unlockedMultiBackground, &b.lockedClassicBackground,
                    &b.lockedCarBackground, &b.lockedIceBackground, &b.lockedTempleBackground,
                    &b.lockedMultiBackground})
      if ((*r)->activeSelf()) on.push_back(r->get());
    return on;
  };
  EXPECT_EQ(shown(locked), std::vector<engine::GameObject*>{locked.lockedClassicBackground.get()});
  EXPECT_EQ(shown(fresh), std::vector<engine::GameObject*>{fresh.unlockedClassicBackground.get()});
}

TEST_F(PackButtons, ThePadlockOfAnOpenPackWithoutStarsOpensOnceInViewThenHides) {
  m.store().SetInt("qz2lplcked1_2", 0);
  OpenPacks();
  PackPadlockUnlock& padlock = *Pack(2).padlockLarge;
  engine::AudioSource& sound = *m.Find("Sounds/PadlockOpen")->GetComponent<engine::AudioSource>();
  (void)sound;
  m.Step(60);  // the list has been in view for a second and a half: the padlock has opened and gone
  EXPECT_FALSE(padlock.gameObject().activeSelf());
  // Back and in again: the rebuilt list plays it anew, frame by frame.
  m.Back();
  m.Step(20);
  m.Tap("TurntableUI/ThemePlay", 0);
  ASSERT_TRUE(padlock.gameObject().activeSelf());
  std::vector<glm::vec2> frames{Offset(Pack(2))};
  int hiddenAt = -1, framesSeen = 0;
  for (int i = 0; i < 120 && hiddenAt < 0; ++i) {
    m.Frame();
    ++framesSeen;
    if (!padlock.gameObject().activeSelf()) {
      hiddenAt = framesSeen;
      break;
    }
    if (Offset(Pack(2)) != frames.back()) frames.push_back(Offset(Pack(2)));
  }
  // Closed, opening, opening, open: then hidden, after the 0.3 s wait, 4 frame steps and the hold.
  EXPECT_EQ(frames, (std::vector<glm::vec2>{{0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.5f, 0.0f}}));
  EXPECT_GT(hiddenAt, 50);
  EXPECT_LT(hiddenAt, 75);
  // A pack with a star now: rebuilding no longer shows it.
  m.store().SetInt("qz2curLevel1_2", 2);
  m.store().SetInt("qz2stars_1_2_1", 2);
  m.Back();
  m.Step(20);
  m.Tap("TurntableUI/ThemePlay", 0);
  EXPECT_FALSE(padlock.gameObject().activeSelf());
  EXPECT_FALSE(Pack(2).packExclamationMark->activeSelf());
}

TEST_F(PackButtons, ThePadlocksSoundComesWithItsFirstStepAfterThePause) {
  m.Open();  // only pack 1 is open, without a star
  engine::AudioSource& sound = *m.Find("Sounds/PadlockOpen")->GetComponent<engine::AudioSource>();
  const std::uint64_t before = sound.playSerial;
  m.Tap("TurntableUI/ThemePlay", 0);
  int playedAt = -1;
  for (int i = 1; i <= 60 && playedAt < 0; ++i) {
    m.Frame();
    if (sound.playSerial != before) playedAt = i;
  }
  // 0.3 s of pause, then the first step after another 0.05 s.
  EXPECT_GE(playedAt, 20);
  EXPECT_LE(playedAt, 24);
  m.Step(60);
  EXPECT_EQ(sound.playSerial, before + 1);  // once only
}

TEST_F(PackButtons, EachThemeColoursItsTextsWithTheirDropShadow) {
  const struct {
    GameTheme theme;
    Color32 title, titleShadow, stars, desc, descShadow;
  } cases[] = {
      {GameTheme::Normal, {96, 61, 20}, {181, 125, 61}, {221, 205, 123}, {242, 232, 189}, {115, 82, 51}},
      {GameTheme::Car, {40, 103, 53}, {113, 186, 102}, {214, 237, 207}, {32, 124, 35}, {54, 185, 35}},
      {GameTheme::Ice, {58, 105, 152}, {145, 196, 249}, {242, 240, 231}, {65, 132, 180}, {64, 172, 249}},
      {GameTheme::Temple, {96, 72, 15}, {201, 170, 108}, {229, 223, 192}, {135, 97, 8}, {234, 197, 122}},
      {GameTheme::Multi, {112, 48, 139}, {226, 132, 240}, {227, 223, 202}, {171, 64, 214}, {228, 181, 236}},
  };
  m.Open();
  for (const auto& c : cases) {
    const std::string what = std::to_string(static_cast<int>(c.theme));
    GameSaveState::Instance().CurrentGameTheme(c.theme);
    lists().InitialisePackButtons(c.theme);
    lists().ShowPackButtons();
    m.Step(2);
    PackButton& b = Pack(1);
    EXPECT_EQ(b.packTitleText->faceColor, c.title.ToVec4()) << what;
    EXPECT_EQ(b.packTitleText->underlayColor, c.titleShadow.ToVec4()) << what;
    EXPECT_EQ(b.packDescriptionText->faceColor, c.desc.ToVec4()) << what;
    EXPECT_EQ(b.packDescriptionText->underlayColor, c.descShadow.ToVec4()) << what;
    EXPECT_EQ(b.packStarsOrLockedText->faceColor, c.stars.ToVec4()) << what;
    EXPECT_EQ(b.packKeysCostText->color, c.stars.ToVec4()) << what;
    for (engine::SdfText* t : {b.packTitleText.get(), b.packDescriptionText.get()}) {
      EXPECT_TRUE(t->underlay) << what;
      EXPECT_EQ(t->underlayOffset, glm::vec2(0.65f, -0.65f)) << what;
    }
    EXPECT_FALSE(b.packStarsOrLockedText->underlay) << what;
  }
}

}  // namespace

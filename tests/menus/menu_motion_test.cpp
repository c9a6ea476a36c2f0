// The shipped menu, headless: the turntable's boards, drags, sound, tint and swipe block; the
// panels' places as the menu moves between its screens; the locked-pack dialog's unlock, its
// counter, pointing hand, automatic unlock and what its closing leaves behind.
#include "tests/menus/menu_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/store/prefs.h"
#include "levels/color32.h"
#include "play/button_tint.h"
#include "play/dark_overlay.h"

namespace {

using menu_testing::MenuScene;
using D = UIHelpers::CurrentDialog;

// Distances in world units share this tolerance. The turntable's rotation has its own in degrees,
// and colours are compared exactly.
constexpr float kEps = 1e-3f;

// Measures the distance between the points, so the tolerance bounds all three axes together and
// one failure prints both positions.
void ExpectNear(glm::vec3 a, glm::vec3 b, const std::string& what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, kEps) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                               << b.x << ", " << b.y << ", " << b.z << ")";
}

// LockedDialog builds on this fixture too, so a change to these helpers reaches the dialog tests
// as well.
class MenuMotion : public ::testing::Test {
 protected:
  // Returns a copy, so a stored result stays a snapshot while the object moves on. The object must
  // exist, as the result of Find is dereferenced unchecked.
  glm::vec3 Pos(const std::string& o) { return m.Find(o)->transform().position(); }
  // A running count, not a playing state: tests compare it before and after an action, so a sound
  // that has already ended still shows.
  std::uint64_t Plays(const std::string& sound) {
    return m.Find("Sounds/" + sound)->GetComponent<engine::AudioSource>()->playSerial;
  }
  glm::vec3 BoardPos(int index) { return m.turntable().GetGameThemeBoard(index)->transform().position(); }
  // Presses at mid height, moves across a fraction of the width and holds there.
  void HoldDrag(float fromFraction, float toFraction, int frames) {
    const float w = static_cast<float>(m.eng().screenWidth()), y = m.eng().screenHeight() * 0.45f;
    // The script holds a down and moves but no up, so the press outlasts this call until Release.
    // Every line begins with its frame number: the press on frame 1, the moves from frame 2.
    std::string s = "1 down " + std::to_string(w * fromFraction) + " " + std::to_string(y) + "\n";
    // Counting from 1 to frames puts the last move exactly on toFraction. From 0.5 to 0.42 in 4
    // frames, the moves land on 0.48, 0.46, 0.44 and 0.42 of the width.
    for (int i = 1; i <= frames; ++i)
      s += std::to_string(1 + i) + " move " +
           std::to_string(w * (fromFraction + (toFraction - fromFraction) * i / frames)) + " " + std::to_string(y) + "\n";
    m.Play(s, 2);
  }
  // The finger lifts at a fixed point, not where HoldDrag stopped, so it suits the end of a test
  // and not a check on where a drag was let go.
  void Release() { m.Play("1 up 540 864\n", 1); }

  // Must stay declared before m, which takes its path from here. Members are destroyed in reverse,
  // so the scene also goes before its directory does.
  testing_support::TempDir data;
  MenuScene m{data.str()};
};

// ---------------------------------------------------------------- turntable

TEST_F(MenuMotion, TheBoardsTurnSlowlyAndSlideInAtMostThreeUnitsAFrame) {
  m.Open();
  m.Step(30);
  engine::Transform& board = m.turntable().GetGameThemeBoard(0)->transform();
  const glm::quat before = board.rotation();
  m.Step(60);
  // Multiplying by the inverse of the earlier rotation leaves just the turn made in between. Sixty
  // frames are one second, so the speed is 5 degrees a second, and 0.2 allows for a frame or two
  // of 0.083 degrees.
  EXPECT_NEAR(glm::degrees(glm::angle(board.rotation() * glm::inverse(before))), 5.0f, 0.2f);

  const float centre = BoardPos(0).x;
  // Asserted because the list of expected steps below holds only for a slide of exactly ten units.
  ASSERT_NEAR(BoardPos(1).x, centre + 10.0f, kEps);
  const auto arrow = engine::ObjectOnScreen(m.eng(), "ThemeRightArrow");
  ASSERT_TRUE(arrow);
  // The script counts y from the opposite edge to ObjectOnScreen, hence the subtraction.
  const std::string at = std::to_string(arrow->x) + " " + std::to_string(m.eng().screenHeight() - arrow->y);
  std::vector<float> steps;
  float x = BoardPos(1).x;
  m.Play("1 down " + at + "\n", 0);
  // The slide can begin in the very frame of the press, so the first step is looked for here and
  // not only in the loop. Frames without movement are skipped, so a late start would not shift the
  // list.
  if (std::fabs(BoardPos(1).x - x) > 1e-5f) steps.push_back(x - BoardPos(1).x);
  x = BoardPos(1).x;
  for (int i = 0; i < 8; ++i) {
    m.Frame();
    if (std::fabs(BoardPos(1).x - x) > 1e-5f) steps.push_back(x - BoardPos(1).x);
    x = BoardPos(1).x;
  }
  m.Play("1 up " + at + "\n", 1);
  // Ten units to go: capped at 3, 3, then half of what is left, 2, 1, 0.5.
  ASSERT_GE(steps.size(), 5u);
  // Half of 10 and half of 7 are 5 and 3.5, both over the cap. That leaves 4, whose half, 2, is
  // the first step below it. The size check above keeps the indexes in range; further, smaller
  // steps are not compared.
  const float expected[] = {3.0f, 3.0f, 2.0f, 1.0f, 0.5f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(steps[static_cast<std::size_t>(i)], expected[i], kEps) << i;
}

TEST_F(MenuMotion, AHeldDragMovesNoBoardWithinATenthOfTheWidth) {
  m.Open();
  m.Step(30);
  const glm::vec3 centre = BoardPos(0);
  HoldDrag(0.5f, 0.42f, 4);  // 8 % to the left
  m.Step(10);
  ExpectNear(BoardPos(0), centre, "within the dead zone");
  ExpectNear(BoardPos(1), centre + glm::vec3(10, 0, 0), "within the dead zone");
  // Beyond a tenth whichever press it is measured from: 12 % from this one, 20 % from the first.
  HoldDrag(0.42f, 0.3f, 4);  // on to 20 %: the next board follows part of the way
  m.Step(10);
  // Both bounds are needed: the board has left its place ten units out, yet has not arrived at the
  // centre while the finger is still down.
  EXPECT_LT(BoardPos(1).x, centre.x + 9.0f);
  EXPECT_GT(BoardPos(1).x, centre.x + 1.0f);
  Release();
}

TEST_F(MenuMotion, ABoardChangeByArrowPlaysTheSwipeAndTintsTheBackground) {
  const struct {
    GameTheme theme;
    Color32 background;
  } order[] = {{GameTheme::Temple, {228, 248, 175, 255}},
               {GameTheme::Car, {194, 255, 165, 255}},
               {GameTheme::Multi, {255, 233, 255, 255}},
               {GameTheme::Ice, {206, 249, 255, 255}}};
  m.Open();
  // Bound by reference, so each check below reads the material the turntable holds at that moment.
  const auto& background = m.turntable().menuBackgroundMaterial;
  ASSERT_TRUE(background);
  EXPECT_EQ(background->color, (Color32{255, 227, 219, 255}.ToVec4()));
  std::uint64_t swipes = Plays("Swipe");
  m.Tap("ThemeLeftArrow");  // already at the first board: silent
  EXPECT_EQ(Plays("Swipe"), swipes);
  for (const auto& o : order) {
    m.Tap("ThemeRightArrow");
    ASSERT_EQ(GameSaveState::Instance().CurrentGameTheme(), o.theme);
    // The increment sits inside the check, so exactly one more play is demanded for each board and
    // the total is carried to the silent tap at the end.
    EXPECT_EQ(Plays("Swipe"), ++swipes) << static_cast<int>(o.theme);
    EXPECT_EQ(background->color, o.background.ToVec4()) << static_cast<int>(o.theme);
  }
  m.Tap("ThemeRightArrow");  // the last board: silent
  EXPECT_EQ(Plays("Swipe"), swipes);
}

TEST_F(MenuMotion, AfterADialogClosesAFlickIsIgnoredForAQuarterSecondButAHeldDragStillSteps) {
  m.Open();
  m.Step(30);
  GameSaveState& save = GameSaveState::Instance();
  GlobalSettings::MenuTurnTableIgnoreSwipeCounter = 0.25f;  // as a closing dialog leaves it
  // The same flick changes the board at the end of the test, so here it is the counter alone that
  // holds it back.
  m.DragAcross(0.6f, 0.45f, 3);
  EXPECT_EQ(save.CurrentGameTheme(), GameTheme::Normal);
  // Set afresh, since the frames of the first drag may have used up part of the quarter second.
  GlobalSettings::MenuTurnTableIgnoreSwipeCounter = 0.25f;
  m.DragAcross(0.8f, 0.25f, 8);  // past half the width while held
  EXPECT_EQ(save.CurrentGameTheme(), GameTheme::Temple);
  // Twenty frames are a third of a second, longer than the 0.25 set above.
  m.Step(20);  // the block has run out
  m.DragAcross(0.6f, 0.45f, 3);
  EXPECT_EQ(save.CurrentGameTheme(), GameTheme::Car);
}

// ---------------------------------------------------------------- panels

TEST_F(MenuMotion, PanelsAndArrowsMoveToTheirOutPlacesAndBack) {
  m.Open();
  m.Step(5);
  // Taken before anything opens and used as the home places for both round trips, so an offset
  // left behind by the hint shop would also show in the level select checks.
  const glm::vec3 panel = Pos("ThemeSelectPanel"), left = Pos("ThemeLeftArrow"), right = Pos("ThemeRightArrow");
  const glm::vec3 levelOut = Pos("LevelSelectPanel");
  ExpectNear(levelOut, panel + glm::vec3(0, -10, 0), "level panel at the start");

  // A sub-menu: the panel 5 below, the arrows 2 out to their sides.
  m.Tap("ShopButton");
  m.Step(2);
  ExpectNear(Pos("ThemeSelectPanel"), panel + glm::vec3(0, -5, 0), "panel under the hint shop");
  ExpectNear(Pos("ThemeLeftArrow"), left + glm::vec3(-2, 0, 0), "left arrow under the hint shop");
  ExpectNear(Pos("ThemeRightArrow"), right + glm::vec3(2, 0, 0), "right arrow under the hint shop");
  m.Step(20);
  m.Tap("Cards/HintShop/Back");
  m.Step(25);
  ExpectNear(Pos("ThemeSelectPanel"), panel, "panel back");
  ExpectNear(Pos("ThemeLeftArrow"), left, "left arrow back");

  // Level select: the theme panel 10 above, the level panel where the theme panel was.
  m.Tap("TurntableUI/ThemePlay");
  m.Step(2);
  ExpectNear(Pos("ThemeSelectPanel"), panel + glm::vec3(0, 10, 0), "panel over level select");
  ExpectNear(Pos("LevelSelectPanel"), panel, "level panel in");
  ExpectNear(Pos("ThemeRightArrow"), right + glm::vec3(2, 0, 0), "right arrow over level select");
  m.Step(30);
  m.Back(2);
  ExpectNear(Pos("ThemeSelectPanel"), panel, "panel back from level select");
  ExpectNear(Pos("LevelSelectPanel"), levelOut, "level panel out");
  ExpectNear(Pos("ThemeLeftArrow"), left, "left arrow back from level select");
  ExpectNear(Pos("ThemeRightArrow"), right, "right arrow back from level select");
}

TEST_F(MenuMotion, StepsBackFromTheGridDimTheBackButtonForAFifthOfASecond) {
  m.Open();
  m.Tap("TurntableUI/ThemePlay");
  m.Step(30);
  m.Tap("PackButton1");
  m.Step(30);
  // Looks the material up again on each call, so a replaced material or a changed colour is seen.
  auto colour = [&] { return m.Find("LevelSelectPanel/LevelBack")->GetComponent<engine::Renderer>()->material().color; };
  m.Back(0);
  EXPECT_EQ(colour(), glm::vec4(0.7f, 0.7f, 0.7f, 0.7f));
  m.Step(8);
  EXPECT_EQ(colour(), glm::vec4(0.7f, 0.7f, 0.7f, 0.7f));
  // Eight frames are 0.13 s, still dim; sixteen are 0.27 s, past the fifth of a second. The
  // resting colour has an alpha of 0.8, not 1.
  m.Step(8);
  EXPECT_EQ(colour(), glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
}

// ---------------------------------------------------------------- locked-pack dialog

class LockedDialog : public MenuMotion {
 protected:
  // The keys are set before the menu opens. Nothing here checks that the dialog came up, so a test
  // that depends on it must assert that itself.
  void OpenOnPack(int keys, int pack = 2) {
    GameSaveState::Instance().SetCurrentKeys(keys);
    m.Open();
    m.Tap("TurntableUI/ThemePlay");
    m.Step(30);
    m.Tap("PackButton" + std::to_string(pack));
    m.Step(5);
  }
  // The number as drawn, which during the unlock drops key by key and so can differ from the saved
  // count.
  std::string Count() { return m.Find("LockedPackDialog/KeyCounter/Count")->GetComponent<engine::SdfText>()->text; }
  bool OverlayShowing() { return m.Find("DarkOverlay")->GetComponent<DarkOverlay>()->isShowing; }
};

TEST_F(LockedDialog, TheKeyCountShownIsCappedAtFourDigits) {
  OpenOnPack(12345);
  ASSERT_TRUE(m.dialog().isOnScreen);
  EXPECT_EQ(Count(), "9999");
  EXPECT_EQ(m.Find("KeyCounter/Count")->GetComponent<engine::SdfText>()->text, "12345");  // the list's own counter
}

TEST_F(LockedDialog, KeysLeaveOneAfterAnotherAndTheCountDropsWithEachLanding) {
  OpenOnPack(12);  // Normal 2 costs 9
  // No extra frames after the tap, so the loop below watches the animation from its beginning.
  m.Tap("LockedPackDialog/Unlock", 0);
  LevelPackPurchaseUI& d = m.dialog();
  ASSERT_TRUE(d.isPlayingUnlockAnim);
  std::vector<int> counts{std::stoi(Count())};
  // Holds the frame on which each key first appeared, with -1 for one that never did.
  std::vector<int> shownAt(d.particleKeys.size(), -1);
  const std::uint64_t landed = Plays("KeyLand");
  // Ninety frames are only a limit against an endless wait; the loop normally ends when the
  // animation does.
  for (int f = 1; f <= 90 && d.isPlayingUnlockAnim; ++f) {
    m.Frame();
    for (std::size_t k = 0; k < d.particleKeys.size(); ++k)
      if (shownAt[k] < 0 && d.particleKeys[k]->activeSelf()) shownAt[k] = f;
    // Only changes are recorded, so two keys landing in one frame would leave a gap in the list
    // and fail the comparison with 12 down to 3.
    if (std::stoi(Count()) != counts.back()) counts.push_back(std::stoi(Count()));
  }
  EXPECT_FALSE(d.isPlayingUnlockAnim);
  EXPECT_EQ(counts, (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
  EXPECT_EQ(Plays("KeyLand"), landed + 9);
  // Nine keys, each about 0.09 s (5 or 6 frames) after the one before; no tenth.
  EXPECT_EQ(shownAt[0], 1);  // the first is under way at once
  // Starts at 2 because the first key is under way at once, which leaves the gap to the second
  // outside this rhythm. At 60 frames a second 0.09 s is 5.4 frames, hence 5 or 6.
  for (std::size_t k = 2; k < 9; ++k) {
    EXPECT_GE(shownAt[k] - shownAt[k - 1], 5) << k;
    EXPECT_LE(shownAt[k] - shownAt[k - 1], 6) << k;
  }
  EXPECT_EQ(shownAt[9], -1);
}

TEST_F(LockedDialog, TheHandOverToTheGridFlushesTheStore) {
  OpenOnPack(12);
  m.Tap("LockedPackDialog/Unlock", 0);
  // Written after the unlock was pressed, so a flush made by the press itself cannot carry it to
  // disk. Only a later one can.
  m.store().SetInt("probe_written_after_the_unlock", 7);
  auto onDisk = [&] {
    // A second store opened on the same file sees what has been flushed, not what the running game
    // still holds in memory; -1 means the key is absent.
    engine::Prefs disk((data.path() / "prefs.sqlite3").string());
    return disk.GetInt("probe_written_after_the_unlock", -1);
  };
  m.Step(20);
  EXPECT_EQ(onDisk(), -1);
  ASSERT_TRUE(m.StepUntil([&] { return m.lists().showingLevels; }, 200));
  EXPECT_EQ(onDisk(), 7);
  EXPECT_FALSE(OverlayShowing());
}

TEST(LockedDialogCases, AnAutomaticUnlockStartsOnTheFirstIdleFrameOnlyWithEnoughKeys) {
  // Each key count gets its own directory and scene, so the pack unlocked with 12 keys is not
  // found open in the run with 3.
  for (int keys : {12, 3}) {
    testing_support::TempDir d;
    MenuScene s(d.str());
    GameSaveState::Instance().SetCurrentKeys(keys);
    s.Open();
    s.dialog().autoUnlockPackWithKeysOnceShown = true;
    s.Tap("TurntableUI/ThemePlay");
    s.Step(30);
    s.Tap("PackButton2");
    s.Step(5);
    // The request is used up in both runs, even where the keys do not suffice, so it cannot fire
    // later.
    EXPECT_FALSE(s.dialog().autoUnlockPackWithKeysOnceShown) << keys;
    EXPECT_EQ(s.dialog().isPlayingUnlockKeyPad, keys == 12) << keys;
    EXPECT_EQ(GameSaveState::Instance().GetCurrentKeys(), 3) << keys;  // 12 less the cost of 9, or 3 kept
    // Both runs end with 3 keys, so it is the lock that tells a purchase from a refusal.
    EXPECT_EQ(LevelPackManager::Instance().GetLevelPack(GameTheme::Normal, 2)->IsLocked(), keys != 12) << keys;
  }
}

TEST_F(LockedDialog, ThePointingHandGlidesOncePerSecondAndStartsOverUntilAPress) {
  GameSaveState::Instance().SetCurrentKeys(12);
  // This state has to be in place before the menu opens, because the dialog appears from it
  // without any tap.
  GameSaveState::Instance().currentLevelPack(2);
  GlobalSettings::PreviewMode = true;  // back from a preview that asked for the hand
  GlobalSettings::ShowHintHandUnlockPackDialog = true;
  m.Open();
  m.Step(2);
  LevelPackPurchaseUI& d = m.dialog();
  ASSERT_TRUE(d.isOnScreen);
  engine::GameObject& hand = *d.hintHand;
  ASSERT_TRUE(hand.activeSelf());
  EXPECT_FALSE(GlobalSettings::ShowHintHandUnlockPackDialog);  // read once
  auto fromStart = [&] { return glm::distance(hand.transform().localPosition, d.hintHandFrom); };
  const float span = glm::distance(d.hintHandTo, d.hintHandFrom);
  std::vector<float> along;
  for (int i = 0; i < 130; ++i) {
    m.Frame();
    // As a fraction of the way: 0 at the start, 1 at the far end of the glide.
    along.push_back(fromStart() / span);
  }
  // Out towards the button for about a second, back to the start, and out again.
  int restarts = 0;
  // A fall of more than half the way within one frame is a jump back to the start. In 130 frames,
  // a little over two seconds, a glide of one second leaves room for two.
  for (std::size_t i = 1; i < along.size(); ++i)
    if (along[i] < along[i - 1] - 0.5f) ++restarts;
  EXPECT_EQ(restarts, 2);
  EXPECT_GT(*std::max_element(along.begin(), along.end()), 0.9f);
  m.Tap("LockedPackDialog/Unlock", 0);
  EXPECT_FALSE(hand.activeSelf());
}

TEST_F(LockedDialog, ClosingLeavesNoDimmingAndTheListIgnoresPressesForPointFourSeconds) {
  OpenOnPack(2);
  m.Step(10);
  ASSERT_TRUE(OverlayShowing());
  m.Tap("LockedPackDialog/Close", 0);
  EXPECT_FALSE(m.dialog().isOnScreen);
  m.Step(15);  // 0.28 s: past a list's own 0.2 s, within the dialog's 0.4 s
  m.Tap("PackButton1", 0);
  EXPECT_FALSE(m.lists().showingLevels);
  m.Step(15);
  EXPECT_FALSE(OverlayShowing());
  // The same button as before now opens its levels, so the earlier press was refused for its
  // timing and not for its target.
  m.Tap("PackButton1");
  EXPECT_TRUE(m.lists().showingLevels);
}

TEST_F(LockedDialog, ItsButtonsWearThePopupColourAndUnlockTakesThePressedOne) {
  OpenOnPack(12);
  engine::Transform* unlock = &m.Find("LockedPackDialog/Unlock")->transform();
  engine::Transform* preview = &m.Find("LockedPackDialog/Preview")->transform();
  const glm::vec4 rest = Color32{255, 240, 220, 255}.ToVec4(), pressed = Color32{191, 171, 150, 255}.ToVec4();
  EXPECT_EQ(ButtonColour(unlock), rest);
  EXPECT_EQ(ButtonColour(preview), rest);
  m.Tap("LockedPackDialog/Unlock", 0);
  EXPECT_EQ(ButtonColour(unlock), pressed);
  // Checked again to show that the pressed colour stays with the one button and does not spread to
  // its neighbour.
  EXPECT_EQ(ButtonColour(preview), rest);
}

}  // namespace

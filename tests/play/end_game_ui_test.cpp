// The result card: its stars and their events, the key fly-in, the key panel, the pack progress,
// the ways out of the level, the pack-complete hand-over and repeated opening for one result.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/render/particles.h"
#include "levels/global_settings.h"
#include "levels/level_pack.h"
#include "play/floating_text_riser.h"
#include "play/pack_complete_unlocks.h"
#include "tests/play/screens_fixture.h"

namespace {

using screens_testing::ExpectNear;

// The glm constructor takes w first, so this is w = 1 with no x, y or z: no rotation at all.
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Open must come before Win or Lose, because it fetches the card they call. Frames are counted
// only in Run and RunUntil, not in a plain Step or StepUntil, so a test that measures time has to
// advance through the first two.
class ResultCard : public screens_testing::ScreensTest {
 protected:
  // A 40-level Normal pack 1 (keys on 15, 21, 32 and 38), the given level selected.
  void Open(int level, GameState state = GameState::Finish) {
    // The levels and the selection have to be in place before the scene's first step, since the
    // key decision is taken in that step and is not repeated by Win or Lose.
    WriteLevels(GameTheme::Normal, 1, 40);
    Select(GameTheme::Normal, 1, level);
    LoadScreens();
    Step();  // start steps: the key decision
    card = &Get<EndGameUI>("EndCard");
    standIn->state = state;
    // Each Open fetches a card and subscribes to it again, but clears none of the fixture's
    // records. A test that opens in a loop must empty starEvents itself, or the stars of earlier
    // cases stay in the list.
    card->ShowingStarIndex.Add(this, [this](int star) {
      starEvents.push_back(star);
      starFrames.push_back(frame);
    });
  }
  // The 5 is the target and the 6 the moves made, which the card's two text lines repeat. Without
  // a pack card the result card keeps control to the end.
  void Win(int stars, EndGamePackCompleteUI* packCard = nullptr) {
    card->Initialise(true, packCard, kIdentity, 5, 6, stars);
  }
  void Lose() { card->Initialise(false, nullptr, kIdentity, 5, 0, 0); }
  // The counter goes up before the step, so an event raised inside the step is stamped with that
  // step's own number: the first one after Open is frame 1.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++frame;
      Step();
    }
  }
  // Returns the running frame number, not the count of steps taken here, so durations are
  // differences of two results. It steps before it looks, so a condition that already holds still
  // costs one frame. After 600 steps it records a failure and returns -1, and the test carries on.
  int RunUntil(std::function<bool()> done) {
    for (int i = 1; i <= 600; ++i) {
      Run(1);
      if (done()) return frame;
    }
    ADD_FAILURE() << "never happened";
    return -1;
  }
  glm::vec3 Scale(const std::string& path) { return Obj(path).transform().localScale; }
  bool Shown(const std::string& path) { return Obj(path).activeSelf(); }

  EndGameUI* card = nullptr;
  std::vector<int> starEvents;
  std::vector<int> starFrames;
  int frame = 0;
};

TEST_F(ResultCard, ThreeStarsPopOneAfterAnotherAfterTheSlideIn) {
  Open(3);
  Win(3);
  // The earned stars are active from the opening but scaled to zero, so being shown and being seen
  // are two different things here.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(Shown("EndCard/Star" + std::to_string(i)));
    ExpectNear(Scale("EndCard/Star" + std::to_string(i)), glm::vec3(0.0f));
  }
  // No frame has been counted before Win, so this number is also the length of the slide in frames
  // and can be compared with 0.4 s directly.
  const int slideEnd = RunUntil([&] { return !card->isMoving; });
  ExpectNear(Pos("EndCard"), Pos("EndAnchor"));
  EXPECT_TRUE(starEvents.empty());  // nothing pops during the slide

  // The event marks the end of a star's pop, not its start: in the frame it arrives star 1 is
  // already at its full 1.5 while star 2 has not begun to grow.
  RunUntil([&] { return starEvents.size() == 1; });
  ExpectNear(Scale("EndCard/Star1"), glm::vec3(1.5f));
  ExpectNear(Scale("EndCard/Star2"), glm::vec3(0.0f));  // star 2 waits for star 1
  RunUntil([&] { return starEvents.size() == 3; });
  // The extra frames give a surplus event or a late change of scale time to show up before the
  // final checks.
  Run(30);

  EXPECT_EQ(starEvents, (std::vector<int>{1, 2, 3}));
  const float dt = kDt;
  // 0.4 s of slide, then 0.3 s per star (one frame apart, as each star starts the frame after).
  EXPECT_NEAR(slideEnd * dt, 0.4f, 1.5f * dt);
  EXPECT_NEAR((starFrames[0] - slideEnd) * dt, 0.3f, 1.5f * dt);
  EXPECT_NEAR((starFrames[1] - starFrames[0]) * dt, 0.3f, 1.5f * dt);
  EXPECT_NEAR((starFrames[2] - starFrames[1]) * dt, 0.3f, 1.5f * dt);
  for (int i = 1; i <= 3; ++i) ExpectNear(Scale("EndCard/Star" + std::to_string(i)), glm::vec3(1.5f));
  EXPECT_EQ(Plays("Ding"), 3);
  EXPECT_EQ(TextOf("EndCard/Title"), "LEVEL CLEARED");
  EXPECT_EQ(TextOf("EndCard/Moves"), "MOVES: 6");
  EXPECT_EQ(TextOf("EndCard/Target"), "TARGET: 5");
  EXPECT_FALSE(Shown("EndCard/MovesShadow"));  // English has no shadow copy
}

TEST_F(ResultCard, OnlyTheEarnedStarsShowAndRaiseTheirNumbers) {
  const std::map<int, std::vector<int>> cases = {{0, {}}, {1, {1}}, {2, {1, 2}}, {3, {1, 2, 3}}};
  for (const auto& [stars, events] : cases) {
    SCOPED_TRACE(stars);
    starEvents.clear();
    Open(3);
    Win(stars);
    // A fixed run is needed because the case with no stars has no event to wait for. It has to
    // outlast the slide and three pops, about 0.4 + 3 * 0.3 = 1.3 s.
    Run(200);
    EXPECT_EQ(starEvents, events);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Shown("EndCard/Star" + std::to_string(i)), i <= stars) << "star " << i;
    // The count must start afresh with each Open. A running total over the cases would be 0, 1, 3
    // and 6 instead of 0, 1, 2 and 3.
    EXPECT_EQ(Plays("Ding"), stars);
  }
}

// The moves line takes the colon its language's target line shows under it.
TEST_F(ResultCard, TheMovesLineTakesTheColonOfItsLanguage) {
  // The three forms differ in more than the word: French puts a space before the colon, Chinese
  // uses the full-width colon with no space after it, and German writes it as English does.
  const struct {
    Language language;
    const char *moves, *target;
  } cases[] = {{Language::French, "Mouvements : 6", "Cible : 5"},
               {Language::ChineseSimplified, "移动次数：6", "目标：5"},
               {Language::ChineseTraditional, "移動次數：6", "目標：5"},
               {Language::German, "Züge: 6", "Ziel: 5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(LanguageName(c.language));
    GameLanguage::SetSelectedLanguage(c.language);
    Open(3);
    Win(3);
    EXPECT_EQ(TextOf("EndCard/Moves"), c.moves);
    EXPECT_EQ(TextOf("EndCard/Target"), c.target);
  }
  // The language is set through a static call and does not belong to this fixture object, so it is
  // put back to the English that the other tests' texts expect.
  GameLanguage::SetSelectedLanguage(Language::English);
}

TEST_F(ResultCard, AnUnclaimedKeyFliesInAndLandsOnItsRestPose) {
  Open(15);
  // The award is decided by now, so the grant below cannot take it back. A claim made before Open
  // gives the opposite result, as the test of the claimed level shows.
  EXPECT_TRUE(card->keyAwarded);
  EXPECT_TRUE(Shown("EndCard/KeyPanel"));
  // The win claims the key before the card opens, as the controller does.
  GameSaveState::Instance().GrantLevelKey(GameTheme::Normal, 1, 15);
  // Read before Win, which lifts the key 60 units above this place to start its flight.
  const glm::vec3 rest = Obj("EndCard/KeyPanel/Key").transform().localPosition;
  Win(3);
  ExpectNear(Obj("EndCard/KeyPanel/Key").transform().localPosition, rest + glm::vec3(0, 60, 0));
  const int slideEnd = RunUntil([&] { return !card->isMoving; });
  ExpectNear(Pos("EndCard"), Pos("EndAnchor") + glm::vec3(0, 3, 0));  // raised for the key panel
  const int landing = RunUntil([&] { return !card->animatingKey; });
  EXPECT_NEAR((landing - slideEnd) * kDt, 0.7f, 2.5f * kDt);
  ExpectNear(Obj("EndCard/KeyPanel/Key").transform().localPosition, rest);
  const glm::quat r = Obj("EndCard/KeyPanel/Key").transform().localRotation;
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
  // only its size counts.
  EXPECT_NEAR(std::abs(glm::dot(r, kIdentity)), 1.0f, 1e-5f);
  EXPECT_EQ(TextOf("EndCard/KeyPanel/KeyNum"), std::to_string(GameSaveState::Instance().GetCurrentKeys()));
  EXPECT_EQ(Plays("KeyDing"), 1);
  EXPECT_TRUE(Get<FloatingTextRiser>("EndCard/KeyPanel/KeyAdded").floating);
  EXPECT_GT(Get<engine::ParticleSystem>("EndCard/KeyParticles").particleCount(), 0);
}

TEST_F(ResultCard, ALossOnAKeyLevelKeepsThePanelFliesNoKeyAndGreysNext) {
  Open(15, GameState::BallCrash);
  Lose();
  Run(120);
  EXPECT_TRUE(Shown("EndCard/KeyPanel"));
  EXPECT_FALSE(Shown("EndCard/KeyPanel/Key"));
  ExpectNear(Pos("EndCard"), Pos("EndAnchor") + glm::vec3(0, 3, 0));
  EXPECT_TRUE(starEvents.empty());
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Shown("EndCard/Star" + std::to_string(i)));
  EXPECT_EQ(TextOf("EndCard/Title"), "TRY AGAIN");
  EXPECT_EQ(TextOf("EndCard/Moves"), "GAME OVER");
  EXPECT_EQ(TextOf("EndCard/Target"), "TARGET: 5");
  ExpectNear(Colour("EndCard/ButtonsPanel/Next"), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  Tap("EndCard/ButtonsPanel/Next");
  Step();
  EXPECT_EQ(eng().activeSceneName(), "T");
}

TEST_F(ResultCard, AClaimedKeyLevelShowsNoKeyPanelAndTheButtonsTakeItsPlace) {
  // Written here as well as in Open, so that the level exists when its key is marked as claimed.
  // The claim has to outlast the second writing, or keyAwarded would come out true.
  WriteLevels(GameTheme::Normal, 1, 40);
  GameSaveState::Instance().SetClaimLevelKey(GameTheme::Normal, 1, 15);
  Open(15);
  EXPECT_FALSE(card->keyAwarded);
  EXPECT_FALSE(Shown("EndCard/KeyPanel"));
  ExpectNear(Obj("EndCard/ButtonsPanel").transform().localPosition, {0, -5, 0});
  Win(3);
  Run(60);
  ExpectNear(Pos("EndCard"), Pos("EndAnchor"));  // not raised
}

TEST_F(ResultCard, PackProgressFillsToTheStarsEarnedAndReadsWholePercents) {
  struct Case {
    int earned;  // stars over the 20 levels (60 possible)
    Language language;
    GameState state;
    const char* text;
  };
  // 13 of 60 stars is 21.67 percent and reads 21, so the fraction is cut off and not rounded. The
  // same cut must not turn 21 of 60 into 34.
  const std::vector<Case> cases = {
      {60, Language::English, GameState::Finish, "100% COMPLETE"},
      {21, Language::English, GameState::Finish, "35% COMPLETE"},  // 0.35 in float is below 0.35
      {13, Language::English, GameState::Finish, "21% COMPLETE"},
      {0, Language::English, GameState::Finish, "0% COMPLETE"},
      {21, Language::German, GameState::Finish, "35%"},
      {21, Language::English, GameState::BallCrash, "35% COMPLETE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteLevels(GameTheme::Ice, 2, 20);
    for (int level = 1; level <= 20; ++level) {
      // Deals the stars out from level 1 upwards, at most three each. With 13 earned, levels 1 to
      // 4 get 3, level 5 gets 13 - 12 = 1, and the rest would go negative and are held at 0.
      const int stars = std::min(3, std::max(0, c.earned - 3 * (level - 1)));
      LevelPackManager::Instance().GetLevel(GameTheme::Ice, 2, level)->Stars(stars);
    }
    Select(GameTheme::Ice, 2, 20);
    LoadScreens();
    Step();
    GameLanguage::SetSelectedLanguage(c.language);
    card = &Get<EndGameUI>("EndCard");
    standIn->state = c.state;
    // The 3 stars passed by the win do not feed the progress, which comes from the stars stored on
    // the levels: the case with none earned must still read 0%.
    if (c.state == GameState::BallCrash)
      Lose();
    else
      Win(3);
    Step();
    EXPECT_EQ(TextOf("EndCard/ProgressText"), "");  // nothing during the wait
    // One step has already been taken for the empty-text check, which is why the times below use
    // frames + 1.
    const int frames = StepUntil([&] { return !card->updatingProgress; });
    EXPECT_EQ(TextOf("EndCard/ProgressText"), c.text);
    EXPECT_NEAR(Obj("EndCard/Progress/Fill").transform().localScale.x, c.earned / 60.0f, 1e-5f);
    // The wait is longer for a nearly empty bar. 13 of 60 is 0.217 and already takes the 0.4 s
    // wait, so only the case with no stars uses 0.5 s.
    const float wait = c.earned / 60.0f <= 0.2f ? 0.5f : 0.4f;
    if (c.state == GameState::BallCrash)
      EXPECT_NEAR((frames + 1) * kDt, wait, 1.5f * kDt);  // no fill: straight there
    else
      EXPECT_GT((frames + 1) * kDt, wait);
    EXPECT_FALSE(Get<engine::AudioSource>("Ticker").isPlaying());
    GameLanguage::SetSelectedLanguage(Language::English);
  }
}

struct ActionCase {
  const char* name;
  bool win;
  bool opened;  // false: the back key during the camera move, before the card opens
  bool preview;
  int level;
  const char* press;  // a button under EndCard/ButtonsPanel, or "back"
  const char* scene;  // the scene loaded, "T" for none
  int levelAfter;
  bool toLevelGrid;
};

TEST_F(ResultCard, EachWayOutLoadsItsSceneAndStoresItsSelection) {
  // In preview, Next goes from level 1 to level 2 but no further: on level 2 it leads to the menu,
  // leaves the selection alone and does not ask for the level grid.
  const std::vector<ActionCase> cases = {
      {"menu", true, true, false, 3, "Menu", "SceneMenu", 3, true},
      {"menu after a loss", false, true, false, 3, "Menu", "SceneMenu", 3, true},
      {"restart", true, true, false, 3, "Restart", "SceneGame", 3, false},
      {"restart after a loss", false, true, false, 3, "Restart", "SceneGame", 3, false},
      {"next", true, true, false, 3, "Next", "SceneGame", 4, false},
      {"next after a loss", false, true, false, 3, "Next", "T", 3, false},
      {"next in preview on level 1", true, true, true, 1, "Next", "SceneGame", 2, false},
      {"next in preview on level 2", true, true, true, 2, "Next", "SceneMenu", 2, false},
      {"back key", true, true, false, 3, "back", "SceneMenu", 3, true},
      {"back key before the card opens", true, false, false, 3, "back", "SceneMenu", 3, true},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalSettings::PreviewMode = c.preview;
    Open(c.level, c.win ? GameState::Finish : GameState::BallCrash);
    if (c.opened) {
      if (c.win)
        Win(2);
      else
        Lose();
      // The card has to finish its slide first, because a tap on a button that is still off screen
      // hits nothing.
      Run(30);
    }
    // The conversion to a string makes this compare the text. Two plain char pointers would be
    // compared by address.
    if (std::string(c.press) == "back")
      Back();
    else
      Tap(std::string("EndCard/ButtonsPanel/") + c.press);
    if (!c.opened) {
      // Before the card opens the press waits for it (the pack-complete card may be due).
      EXPECT_EQ(eng().activeSceneName(), "T");
      Win(2);
      // One frame is enough: a waiting back press is acted on as the card opens, without the
      // slide-in being played out.
      Run(1);
    }
    EXPECT_EQ(eng().activeSceneName(), c.scene);
    GameSaveState& save = GameSaveState::Instance();
    EXPECT_EQ(save.currentGameLevel(), c.levelAfter);
    // Reading the flag also clears it, so one case cannot pass its request for the level grid on
    // to the next.
    EXPECT_EQ(save.CheckAndClearReturnToLevelSelect(), c.toLevelGrid);
    GlobalSettings::PreviewMode = false;
  }
}

TEST_F(ResultCard, TheButtonsWaitForTheSlideIn) {
  Open(3);
  Win(3);
  Run(10);
  Tap("EndCard/ButtonsPanel/Restart");  // hits nothing yet: the card is still off to the left
  Step();
  EXPECT_EQ(eng().activeSceneName(), "T");
}

class PackComplete : public ResultCard {
 protected:
  // Level 40 is the last of the pack that Open writes. The pack card is given its pack before Win
  // passes it on, and the slide is run out so that the buttons can be hit.
  void OpenLastLevel() {
    Open(40);
    packCard = &Get<EndGamePackCompleteUI>("PackCard");
    packCard->Initialise(LevelPackManager::Instance().GetLevelPack(GameTheme::Normal, 1));
    Win(3, packCard);
    RunUntil([&] { return !card->isMoving; });
  }
  EndGamePackCompleteUI* packCard = nullptr;
};

TEST_F(PackComplete, LeavingTheLastLevelHandsOverToThePackCardWhoseButtonUnlocksTheNextPack) {
  for (const char* press : {"Menu", "Next", "back"}) {
    SCOPED_TRACE(press);
    OpenLastLevel();
    EXPECT_EQ(TextOf("PackCard/Title"), "CONGRATULATIONS");
    EXPECT_EQ(TextOf("PackCard/PackName"), "ORIGIN");
    if (std::string(press) == "back")
      Back();
    else
      Tap(std::string("EndCard/ButtonsPanel/") + press);
    EXPECT_EQ(eng().activeSceneName(), "T");  // the first press only hands over
    EXPECT_TRUE(card->showingEndGamePackCompleteUI);
    ExpectNear(Pos("EndCard"), glm::vec3(-999.0f));
    RunUntil([&] { return !packCard->isMoving; });
    ExpectNear(Pos("PackCard"), Pos("PackAnchor"));
    EXPECT_EQ(Get<engine::ParticleSystem>("PackCard/Burst").particleCount(), 150);
    EXPECT_EQ(Plays("Celebrate"), 1);

    Tap("PackCard/PackMenu");
    EXPECT_EQ(eng().activeSceneName(), "SceneMenu");
    LevelPackManager& packs = LevelPackManager::Instance();
    EXPECT_FALSE(packs.GetLevelPack(GameTheme::Normal, 2)->IsLocked());
    EXPECT_TRUE(GameSaveState::Instance().CheckAndClearReturnToLevelPackSelect());
    EXPECT_FALSE(GameSaveState::Instance().CheckAndClearReturnToLevelSelect());
    // Locks outlast a reload of the scene. Left open, pack 2 would satisfy the check above on the
    // next pass even if the button had done nothing.
    packs.GetLevelPack(GameTheme::Normal, 2)->IsLocked(true);
  }
}

// The same key is pressed twice with different owners: the result card takes the first press and
// hands over, the pack card takes the second and leaves for the menu.
TEST_F(PackComplete, TheBackKeyOnThePackCardUnlocksAsItsButtonDoes) {
  OpenLastLevel();
  Back();  // hands over
  Steps(20);
  Back();
  EXPECT_EQ(eng().activeSceneName(), "SceneMenu");
  EXPECT_FALSE(LevelPackManager::Instance().GetLevelPack(GameTheme::Normal, 2)->IsLocked());
  EXPECT_TRUE(GameSaveState::Instance().CheckAndClearReturnToLevelPackSelect());
}

TEST_F(PackComplete, TheButtonAppliesTheCrossThemeRowOfThePackJustFinished) {
  using T = GameTheme;
  struct Case {
    PackRef done;
    std::vector<PackRef> unlocked;
    T themeAfter;
    bool packList;  // false: the turntable
  };
  const std::vector<Case> cases = {
      {{T::Normal, 3}, {{T::Normal, 4}, {T::Temple, 1}}, T::Temple, true},
      {{T::Temple, 1}, {{T::Temple, 2}, {T::Normal, 4}}, T::Normal, true},
      {{T::Normal, 4}, {{T::Normal, 5}, {T::Car, 1}}, T::Car, true},
      {{T::Car, 1}, {{T::Car, 2}}, T::Car, false},
      {{T::Ice, 2}, {{T::Ice, 3}}, T::Ice, true},
      // Packs with no step of their own open only their theme's next pack.
      {{T::Normal, 1}, {{T::Normal, 2}}, T::Normal, true},
      {{T::Car, 2}, {{T::Car, 3}}, T::Car, true},
      {{T::Temple, 3}, {{T::Temple, 4}}, T::Temple, true},
      {{T::Multi, 1}, {{T::Multi, 2}}, T::Multi, true},
      {{T::Normal, 6}, {}, T::Normal, true},  // the theme's last pack opens nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.done.theme) * 10 + c.done.pack);
    Select(c.done.theme, c.done.pack, 40);
    LoadScreens();
    Step();
    EndGamePackCompleteUI& pack = Get<EndGamePackCompleteUI>("PackCard");
    // Called directly, with no win and no Initialise, so the finished pack is known only from the
    // selection made above.
    pack.DoMenuButtonClick();
    Step();
    EXPECT_EQ(eng().activeSceneName(), "SceneMenu");
    LevelPackManager& packs = LevelPackManager::Instance();
    int openPacks = 0;
    for (T theme : {T::Normal, T::Car, T::Ice, T::Temple, T::Multi})
      for (int p = 1; p <= packs.GetNumberOfPacks(theme); ++p)
        openPacks += packs.GetLevelPack(theme, p)->IsLocked() ? 0 : 1;
    for (const PackRef& u : c.unlocked) EXPECT_FALSE(packs.GetLevelPack(u.theme, u.pack)->IsLocked());
    // Counting the open packs catches one unlocked by mistake, which the check of the expected
    // ones would miss. After Normal 3 the total must be 3: Normal 4, Temple 1 and Normal 1.
    EXPECT_EQ(openPacks, static_cast<int>(c.unlocked.size()) + 1);  // plus Normal 1, open on every install
    GameSaveState& save = GameSaveState::Instance();
    EXPECT_EQ(save.CurrentGameTheme(), c.themeAfter);
    EXPECT_EQ(save.CheckAndClearReturnToLevelPackSelect(), c.packList);
    EXPECT_FALSE(save.CheckAndClearReturnToLevelSelect());
    for (const PackRef& u : c.unlocked) packs.GetLevelPack(u.theme, u.pack)->IsLocked(true);
  }
}

TEST_F(ResultCard, ASecondOpeningForTheSameResultDoublesNothing) {
  Open(15);
  GameSaveState::Instance().GrantLevelKey(GameTheme::Normal, 1, 15);
  const glm::vec3 keyRest = Obj("EndCard/KeyPanel/Key").transform().localPosition;
  Win(3);
  RunUntil([&] { return starEvents.size() == 1; });  // the key is in flight, star 2 still at zero
  Win(3);
  // The second Win lands in the middle of both animations. Had it started the stars again, the
  // list would hold a repeated 1, and had it taken the key's place in flight as its rest, the key
  // would end away from keyRest.
  RunUntil([&] { return starEvents.size() == 3 && !card->animatingKey; });
  Run(60);
  EXPECT_EQ(starEvents, (std::vector<int>{1, 2, 3}));
  for (int i = 1; i <= 3; ++i) ExpectNear(Scale("EndCard/Star" + std::to_string(i)), glm::vec3(1.5f));
  ExpectNear(Obj("EndCard/KeyPanel/Key").transform().localPosition, keyRest);
  ExpectNear(Pos("EndCard"), Pos("EndAnchor") + glm::vec3(0, 3, 0));
  EXPECT_EQ(Plays("Ding"), 3);
  EXPECT_EQ(Plays("KeyDing"), 1);
}

TEST_F(ResultCard, ASecondLossOpeningKeepsTheLossForm) {
  Open(3, GameState::BallCrash);
  Lose();
  // Here the first opening has run its course before the second, unlike the win above, which is
  // opened again in mid-animation.
  Run(40);
  Lose();
  Run(40);
  EXPECT_FALSE(card->isMoving);
  ExpectNear(Pos("EndCard"), Pos("EndAnchor"));
  ExpectNear(Colour("EndCard/ButtonsPanel/Next"), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(TextOf("EndCard/Moves"), "GAME OVER");
}

TEST_F(PackComplete, ASecondOpeningAfterTheHandOverKeepsThePackCardInCharge) {
  OpenLastLevel();
  Tap("EndCard/ButtonsPanel/Menu");
  packCard->Initialise(LevelPackManager::Instance().GetLevelPack(GameTheme::Normal, 1));
  Win(3, packCard);
  RunUntil([&] { return !packCard->isMoving; });
  Run(10);
  EXPECT_TRUE(card->showingEndGamePackCompleteUI);
  // The hand-over has already happened, so a second opening must not leave another one pending or
  // bring the result card back from its parking place.
  EXPECT_FALSE(card->shouldShowEndGamePackCompleteUI);
  ExpectNear(Pos("EndCard"), glm::vec3(-999.0f));
  EXPECT_EQ(Get<engine::ParticleSystem>("PackCard/Burst").particleCount(), 150);  // one burst
  EXPECT_EQ(Plays("Celebrate"), 1);
  int logged = 0;
  for (const std::string& l : eng().log().lines()) logged += l == "UNLOCK THE NEXT PACK IN SEQUENCE" ? 1 : 0;
  EXPECT_EQ(logged, 1);
}

TEST_F(ResultCard, AClosedTryPackCardGoesOnToTheNextLevel) {
  for (DialogSetType type : {DialogSetType::TryMultiBall, DialogSetType::TryPyramid}) {
    SCOPED_TRACE(static_cast<int>(type));
    Open(3);
    Win(3);
    RunUntil([&] { return !card->isMoving; });
    // Both fields are set before HideMenu, since the dialog is expected to be up as soon as the
    // slide out has ended.
    card->showDialogOnHideMenuComplete = true;
    card->showDialogSetTypeOnHideMenuComplete = type;
    card->HideMenu();
    RunUntil([&] { return !card->isMoving; });
    GameDialog& dialog = Get<GameDialog>("Dialog");
    EXPECT_TRUE(dialog.isShowing);
    EXPECT_EQ(dialog.curShowingDialogType, type);
    EXPECT_TRUE(Shown("Dialog/CloseX"));
    // The close button is tapped only once the dialog has stopped animating. Closing it then acts
    // like Next and moves the selection from level 3 to 4.
    RunUntil([&] { return !dialog.isAnimating; });
    Tap("Dialog/CloseX");
    EXPECT_EQ(eng().activeSceneName(), "SceneGame");
    EXPECT_EQ(GameSaveState::Instance().currentGameLevel(), 4);
  }
}

}  // namespace

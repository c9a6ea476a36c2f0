// The free-gift scene headless: due and waiting starts, a pick and its grant, the skip video, the
// reminder question and the notification file.
#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/render/text.h"
#include "engine/store/prefs.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/ads_sdk.h"
#include "platform/notifications/local_notifications.h"
#include "rewards/mystery_box/mystery_box_controller.h"
#include "localisation/game_language.h"
#include "rewards/mystery_box/prize.h"
#include "tests/rewards/reward_scene.h"

using testing_support::RewardScene;
using testing_support::ScriptedVideos;
using testing_support::TempDir;

namespace {

// Fixture for the free-gift scene. Tests drive it through Open(), which sets the remaining wait,
// loads the scene and swaps in a scripted video source, so a test can fire reward and failure
// events by hand. The data folder is declared before the scene and is therefore destroyed after
// it. The saved state lives in that folder and carries over from one Open() to the next within a
// test.
class MysteryBox : public ::testing::Test {
 protected:
  void SetUp() override { s = std::make_unique<RewardScene>(data.str()); }
  void TearDown() override { s.reset(); }

  // Opens the scene; `secondsLeft` of the wait (0: due now).
  MysteryBoxController& Open(int secondsLeft = 0) {
    // The wait is 86400 s long, so stamping it now and moving the clock on by the rest leaves the
    // requested time: Open(2) advances 86398 s. With 0 the stored time is left as it is, so a test
    // that has already been granted a gift must clear it before opening again.
    if (secondsLeft > 0) {
      GlobalSettings::SetLastTimeMysteryBoxShown();
      s->Advance(std::chrono::seconds(86400 - secondsLeft));
    }
    s->Load("SceneMysteryBox");
    auto& c = s->Find<MysteryBoxController>();
    videos = &s->AddScriptedVideos();
    // Wired before the first frame, because the controller's start steps run in that frame.
    c.adManager = RewardScene::RefTo<RewardedVideoSource>(*videos);
    s->Frame();  // start steps
    return c;
  }
  // A missing label reads as "?", so a comparison fails with a message instead of dereferencing
  // null.
  std::string Text(const engine::Ref<engine::SdfText>& t) { return t ? t->text : "?"; }

  TempDir data;
  std::unique_ptr<RewardScene> s;
  ScriptedVideos* videos = nullptr;
};

TEST_F(MysteryBox, DueGiftShowsTheBoxesInPlaceWithNoWayOutButAGift) {
  auto& c = Open();
  EXPECT_EQ(c.curStage, MysteryBoxStage::PickBox);
  // Compared without a tolerance: a gift that is due on opening puts the boxes straight at their
  // places, with no slide-in.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(c.boxes[i]->transform().position(), c.activeBoxPositions[i]);
  EXPECT_FALSE(c.closeButton->gameObject().activeSelf());
  s->PressBack();
  s->Step(5);
  EXPECT_EQ(c.curStage, MysteryBoxStage::PickBox);
  EXPECT_FALSE(s->eng().sceneLoadPending());
  // Three distinct prizes.
  EXPECT_NE(c.boxPrizes[0], c.boxPrizes[1]);
  EXPECT_NE(c.boxPrizes[1], c.boxPrizes[2]);
  EXPECT_NE(c.boxPrizes[0], c.boxPrizes[2]);
}

TEST_F(MysteryBox, KeyTwoWithFiveKeysGrantsSevenAtOnceAndTheCounterSteps) {
  GameSaveState::Instance().SetCurrentKeys(5);
  auto& c = Open();
  // Replaces the random draw after the start frame, so box 1 is known to hold two keys.
  c.boxPrizes = {Prize::Hint1, Prize::Key2, Prize::Hint3};
  s->Tap(c.boxes[1]->transform());
  EXPECT_EQ(c.curStage, MysteryBoxStage::OpenBox);
  EXPECT_EQ(c.boxChoosen, 1);
  // 0.35 rumble + 0.4 open + 0.25 grow + 0.5 show.
  ASSERT_TRUE([&] {
    // The phases add up to 1.5 s. The frame cap makes a stuck stage fail the assertion instead of
    // hanging the test.
    for (int i = 0; i < 200 && c.curStage == MysteryBoxStage::OpenBox; ++i) s->Frame();
    return c.curStage == MysteryBoxStage::CompareBox;
  }());
  // The whole prize is in the save by now, while the label still shows the old 5; the label only
  // catches up as the particles land.
  EXPECT_EQ(GameSaveState::Instance().GetCurrentKeys(), 7);
  EXPECT_EQ(Text(c.playerKeyText), "5");
  EXPECT_TRUE(c.playerKeyText->gameObject().activeSelf());
  EXPECT_FALSE(c.playerHintText->gameObject().activeSelf());
  EXPECT_EQ(Text(c.iconTexts[1]), "+2 KEYS");
  EXPECT_EQ(Text(c.iconTexts[0]), "1 HINT");
  // One particle per key. The second lands at 0.95 s, so 0.77 s shows 6 and a further 0.2 s, 0.97
  // s in all, shows 7.
  ASSERT_EQ(c.particleTimes.size(), 2u);
  EXPECT_FLOAT_EQ(c.particleTimes[1], 0.95f);
  s->StepSeconds(0.77f);
  EXPECT_EQ(Text(c.playerKeyText), "6");
  s->StepSeconds(0.2f);
  EXPECT_EQ(Text(c.playerKeyText), "7");
  // The wait restarted with the grant.
  s->Advance(std::chrono::milliseconds(1));
  // Stepping frames does not move the wall clock. The extra millisecond leaves 86399.999 s, which
  // reads as 86399 whole seconds, or 23:59:59.
  EXPECT_EQ(GlobalSettings::CheckMysteryBoxTimePassed(), 86399);
  EXPECT_EQ(GlobalSettings::GetTimeLeftString(), "23:59:59");
  EXPECT_TRUE(s->LogHas("Logging EVENTmysteryBoxOpen"));
}

// Covers both ways to pass the limit: keys already at INT_MAX gain 2, and hints one below it gain
// 3. The save and the label must both end at INT_MAX.
TEST_F(MysteryBox, AStockAtTheLargestIntStaysThereAndItsCounterNeverWraps) {
  struct Case {
    Prize prize;
    bool keys;
  } cases[] = {{Prize::Key2, true}, {Prize::Hint3, false}};
  for (const Case& k : cases) {
    GameSaveState::Instance().SetCurrentKeys(INT_MAX);
    GameSaveState::Instance().SetCurrentHints(INT_MAX - 1);
    auto& c = Open();
    c.boxPrizes = {Prize::Hint1, k.prize, Prize::Key1};
    s->Tap(c.boxes[1]->transform());
    // Reaching the compare stage is not enough, since the particles are still flying then and the
    // label has not finished counting.
    for (int i = 0; i < 400 && (c.curStage != MysteryBoxStage::CompareBox || c.movingParticles); ++i) s->Frame();
    ASSERT_FALSE(c.movingParticles);
    EXPECT_EQ(k.keys ? GameSaveState::Instance().GetCurrentKeys() : GameSaveState::Instance().GetCurrentHints(), INT_MAX);
    EXPECT_EQ(Text(k.keys ? c.playerKeyText : c.playerHintText), std::to_string(INT_MAX));
    // The grant restarted the wait, so the stored time is cleared to make the next case's gift due
    // at once.
    GlobalSettings::SetLastTimeMysteryBoxToMin();
  }
}

TEST_F(MysteryBox, TheGiftTimerIsOnDiskWithThePrize) {
  // Read back from the file as a fresh process would after a kill.
  auto& c = Open();
  c.boxPrizes = {Prize::Hint3, Prize::Key1, Prize::Key2};
  s->Tap(c.boxes[0]->transform());
  for (int i = 0; i < 200 && c.curStage == MysteryBoxStage::OpenBox; ++i) s->Frame();
  ASSERT_EQ(c.curStage, MysteryBoxStage::CompareBox);
  // A second handle on the same file while the scene is still alive, so it sees just what has
  // reached the disk, not values held in memory.
  engine::Prefs disk((data.path() / "prefs.sqlite3").string());
  // The fresh save's 3 hints plus the 3 won. The default of -1 tells a missing key apart from a
  // stored count.
  EXPECT_EQ(disk.GetInt("quenza2_hints", -1), 3 + 3);
  EXPECT_NE(disk.GetString("quenza2_lastMysteryBoxTime", "0"), "0");
}

TEST_F(MysteryBox, ABoxTappedWhileTheBoxesSlideInIsChosenAtOnce) {
  auto& c = Open(2);
  EXPECT_EQ(c.curStage, MysteryBoxStage::WaitingOnTimer);
  EXPECT_TRUE(c.closeButton->gameObject().activeSelf());
  // A reminder left pending on purpose, to show that the gift becoming due cancels it.
  LocalNotifications::Schedule(3600, "t", "", "t");
  s->Advance(std::chrono::seconds(2));
  s->Frame();
  EXPECT_EQ(c.curStage, MysteryBoxStage::PickBox);
  EXPECT_TRUE(c.isAnimating);
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  // Eight frames put the boxes part of the way along; the assertion after it guards against a
  // slide so short that the tap would no longer test anything.
  s->Step(8);
  ASSERT_TRUE(c.isAnimating);
  // Mid-slide: the tap goes where box 2 is now.
  s->Tap(c.boxes[2]->transform());
  EXPECT_EQ(c.curStage, MysteryBoxStage::OpenBox);
  EXPECT_EQ(c.boxChoosen, 2);
}

TEST_F(MysteryBox, TheCountdownReadsHoursMinutesAndSeconds) {
  auto& c = Open(3725);
  // 3725 s is 1 h, 2 min and 5 s. After 3720 s more, 5 s remain and the hours are dropped from the
  // text.
  EXPECT_EQ(Text(c.subTitleText), "01:02:05");
  s->Advance(std::chrono::seconds(3720));
  s->Frame();
  EXPECT_EQ(Text(c.subTitleText), "00:05");
}

TEST_F(MysteryBox, TheSkipVideoEndsTheWaitOnceAndASecondRewardIsRefused) {
  // Both stocks start at zero, so their sum at the end equals the amount of a single prize,
  // whichever kind was drawn.
  GameSaveState::Instance().SetCurrentHints(0);
  GameSaveState::Instance().SetCurrentKeys(0);
  auto& c = Open(5000);
  s->Tap(c.skipButton.get()->transform());
  EXPECT_EQ(videos->shows, 1);
  EXPECT_TRUE(s->LogHas("Logging EVENTmysteryBoxVideoSkip"));
  videos->onRewardedVideoAdRewardedEvent.Invoke();
  EXPECT_EQ(c.curStage, MysteryBoxStage::PickBox);
  // The first reward removes the listener, which is why the later invocations in this test find
  // nothing to call and cannot reopen the box stage.
  EXPECT_TRUE(videos->onRewardedVideoAdRewardedEvent.empty());
  // The skip leaves the stored time alone.
  EXPECT_GT(GlobalSettings::CheckMysteryBoxTimePassed(), 0);
  s->Step(20);
  s->Tap(c.boxes[0]->transform());
  ASSERT_EQ(c.curStage, MysteryBoxStage::OpenBox);
  videos->onRewardedVideoAdRewardedEvent.Invoke();  // a late second reward
  EXPECT_EQ(c.curStage, MysteryBoxStage::OpenBox);
  for (int i = 0; i < 600 && c.curStage != MysteryBoxStage::FinalScreen; ++i) s->Frame();
  videos->onRewardedVideoAdRewardedEvent.Invoke();
  EXPECT_EQ(c.curStage, MysteryBoxStage::FinalScreen);
  const PrizeInfo& got = InfoOf(c.boxPrizes[0]);
  EXPECT_EQ(GameSaveState::Instance().GetCurrentKeys() + GameSaveState::Instance().GetCurrentHints(), got.amount);
  // The log line counts entries into the compare stage: a second grant would show up here even if
  // the stage looked right.
  EXPECT_EQ(s->LogCount("COMPARING BOX HERE"), 1);
}

TEST_F(MysteryBox, AFailedSkipVideoGivesTheMusicBack) {
  auto& c = Open(5000);
  c.music->Play();
  // The scripted source is handed the scene's music so that showing the video pauses it, which the
  // next assertion confirms before the failure is fired.
  videos->music = c.music.get();
  s->Tap(c.skipButton.get()->transform());
  ASSERT_TRUE(c.music->paused());
  videos->onRewardedVideoAdShowFailedEvent.Invoke("no fill");
  EXPECT_FALSE(c.music->paused());
  EXPECT_EQ(c.curStage, MysteryBoxStage::WaitingOnTimer);
}

TEST_F(MysteryBox, BackKeyAndCloseButtonLeaveWhileWaiting) {
  for (bool useBackKey : {true, false}) {
    auto& c = Open(5000);
    c.music->Play();
    c.music->SetTimeSamples(1234);
    if (useBackKey)
      s->PressBack();
    else
      s->Tap(c.closeButton->transform());
    EXPECT_EQ(s->eng().activeSceneName(), "SceneMenu") << (useBackKey ? "back key" : "close button");
    // At least 1234 and not exactly, since the music may play on between setting the position and
    // leaving.
    EXPECT_GE(GlobalSettings::lastMusicPlayPosition, 1234);
    GlobalSettings::SetLastTimeMysteryBoxToMin();
  }
}

// Leaves through the final screen's automatic exit; true once the question is showing.
bool PlayToQuestion(RewardScene& s, MysteryBoxController& c) {
  s.Tap(c.boxes[1]->transform());
  // No input after the first tap: the scene has to run through its stages and ask by itself. The
  // cap turns a question that never comes into a false result.
  for (int i = 0; i < 900 && !AlertDialogUtil::Showing(); ++i) s.Frame();
  return AlertDialogUtil::Showing() != nullptr;
}

TEST_F(MysteryBox, FirstDepartureAsksOnceAndYesSchedulesTheReminder) {
  auto& c = Open();
  ASSERT_TRUE(PlayToQuestion(*s, c));
  EXPECT_TRUE(GlobalSettings::ShownNotificationPrompt());
  EXPECT_EQ(AlertDialogUtil::Showing()->title, "Gift Reminder");
  ASSERT_TRUE(s->ClickAlert("Yes"));
  EXPECT_TRUE(GlobalSettings::CanShowNotifications());
  auto pending = LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  // The clock still stands at its starting value, because frames do not advance it, so the due
  // time is exactly one day later.
  EXPECT_EQ(pending[0].dueUnixSeconds, 1'800'000'000 + 86400);
  EXPECT_EQ(pending[0].title, "Your free gift is ready to be collected.");
  EXPECT_EQ(pending[0].subtitle, "");
  EXPECT_TRUE(s->LogHas("Logging EVENTmysteryBoxNotificationEnabled"));
  // The next departure cancels and schedules again, without asking.
  s->Step(3);
  s->Load("SceneMysteryBox");
  s->Frame();
  auto& again = s->Find<MysteryBoxController>();
  // Ten seconds separate the grant from this departure. The new due time is a full day from
  // leaving, not from the grant, and the single pending entry shows that the earlier one was
  // replaced.
  s->Advance(std::chrono::seconds(10));
  again.GoBackToGame();
  EXPECT_EQ(AlertDialogUtil::Showing(), nullptr);
  pending = LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].dueUnixSeconds, 1'800'000'010 + 86400);
}

TEST_F(MysteryBox, YesOverAWrongTypedNotificationFileStillSchedulesTheReminder) {
  // Valid JSON with wrong types: the title is a number and the text an object. The entry must be
  // dropped without stopping the new reminder from being stored.
  data.Write("notifications.json", R"({"notifications": [{"dueUnixSeconds": 5, "title": 7, "text": {}}]})");
  auto& c = Open();
  ASSERT_TRUE(PlayToQuestion(*s, c));
  ASSERT_TRUE(s->ClickAlert("Yes"));
  auto pending = LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, "Your free gift is ready to be collected.");
  EXPECT_TRUE(s->LogHas("notifications.json"));
}

TEST_F(MysteryBox, NoMeansNoReminderEver) {
  auto& c = Open();
  ASSERT_TRUE(PlayToQuestion(*s, c));
  ASSERT_TRUE(s->ClickAlert("No"));
  EXPECT_FALSE(GlobalSettings::CanShowNotifications());
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  s->Step(3);
  s->Load("SceneMysteryBox");
  s->Frame();
  // Leaves a second time, to show that the refusal is remembered: no new question and nothing
  // scheduled.
  s->Find<MysteryBoxController>().GoBackToGame();
  EXPECT_EQ(AlertDialogUtil::Showing(), nullptr);
  EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(MysteryBox, AnAlertClickAfterTheSceneLeftNeverReachesIt) {
  auto& c = Open();
  ASSERT_TRUE(PlayToQuestion(*s, c));
  // The final screen leaves without waiting for the answer.
  for (int i = 0; i < 200 && !s->eng().sceneLoadPending() && s->eng().activeSceneName() == "SceneMysteryBox"; ++i)
    s->Frame();
  s->Load("SceneMysteryBox");
  GlobalSettings::SetLastTimeMysteryBoxShown();
  s->Frame();
  // Set to true so that a leftover listener treating the unrelated "OK" as an answer to the old
  // question would be noticed, either by this flag changing or by a scene load starting.
  GlobalSettings::SetCanShowNotifications(true);
  AlertDialogUtil::ShowAlert("", "No Internet", "OK");
  ASSERT_TRUE(s->ClickAlert("OK"));
  EXPECT_TRUE(GlobalSettings::CanShowNotifications());
  EXPECT_FALSE(s->eng().sceneLoadPending());
  EXPECT_TRUE(AlertDialogUtil::ButtonClicked().empty());
}

// A box tapped once the icons have landed asks the question; the final screen leaves for the menu
// a second later without waiting. The question goes along, and its answer is kept there.
TEST_F(MysteryBox, TheQuestionAskedOnTheWayOutOutlivesTheSceneAndItsAnswerIsStored) {
  const struct {
    const char* answer;  // a button's label, or the back key
    bool reminders;
  } cases[] = {{"Yes", true}, {"No", false}, {"back key", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    TempDir dir;
    // Reset first, because a plain assignment would build the new scene while the old one is still
    // alive. Each case gets its own folder so that the prompt counts as not yet shown.
    s.reset();
    s = std::make_unique<RewardScene>(dir.str());
    auto& box = Open();
    s->Tap(box.boxes[1]->transform());
    for (int i = 0; i < 600 && (box.curStage != MysteryBoxStage::CompareBox || box.movingParticles); ++i) s->Frame();
    // Tapping another box at this point does not open it; it starts the way out and brings up the
    // question.
    s->Tap(box.boxes[0]->transform());
    ASSERT_NE(AlertDialogUtil::Showing(), nullptr);
    EXPECT_TRUE(GlobalSettings::ShownNotificationPrompt());
    for (int i = 0; i < 300 && s->eng().activeSceneName() != "SceneMenu"; ++i) s->Frame();
    ASSERT_EQ(s->eng().activeSceneName(), "SceneMenu");
    s->Step(5);
    AlertCard* alert = AlertDialogUtil::Showing();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Gift Reminder");
    // Taken before the answer, so any scene load caused by answering changes the count.
    const int loads = s->eng().sceneLoadCount();
    if (std::string(c.answer) == "back key")
      s->PressBack();
    else
      ASSERT_TRUE(s->ClickAlert(c.answer));
    s->Step(3);
    EXPECT_EQ(AlertDialogUtil::Showing(), nullptr);
    EXPECT_EQ(GlobalSettings::CanShowNotifications(), c.reminders);
    EXPECT_EQ(LocalNotifications::Pending().size(), c.reminders ? 1u : 0u);
    EXPECT_EQ(s->LogHas("Logging EVENTmysteryBoxNotificationEnabled"), c.reminders);
    {
      engine::Prefs disk((dir.path() / "prefs.sqlite3").string());
      // Read with a default of -1, so a refusal has to be written as 0 and not merely left out.
      EXPECT_EQ(disk.GetInt("quenza2_canShowNotifcations", -1), c.reminders ? 1 : 0);
    }
    // The menu stays where it is: nothing leaves again, and the back key did not quit it.
    EXPECT_EQ(s->eng().sceneLoadCount(), loads);
    EXPECT_EQ(s->eng().activeSceneName(), "SceneMenu");
    EXPECT_FALSE(s->eng().quitRequested());
    // The scene belongs to the fixture and would outlive this case's folder, so it is closed
    // before the folder goes.
    s.reset();
  }
}

// The skip video's advert owns the back key: it closes the advert and the wait goes on.
TEST_F(MysteryBox, TheBackKeyUnderTheSkipAdvertClosesTheAdvertAndTheSceneStays) {
  // Open() is not used here, since it would replace the ad manager with the scripted source; this
  // test needs the real advert card and its handling of the back key.
  AdsSdk::Install(nullptr);  // the simulated network, fresh
  AdsManager::ResetForTests();
  GlobalSettings::SetLastTimeMysteryBoxShown();
  s->Advance(std::chrono::seconds(86400 - 5000));
  s->Load("SceneMysteryBox");
  auto& c = s->Find<MysteryBoxController>();
  // The skip button needs a loaded video to show, and loading takes some frames.
  s->Step(120);  // a video has loaded
  s->Tap(c.skipButton.get()->transform());
  ASSERT_NE(s->eng().activeScene()->Find("Main Camera/AdvertCard"), nullptr);
  s->Step(30);
  s->PressBack();
  s->Step(10);
  EXPECT_EQ(s->eng().activeScene()->Find("Main Camera/AdvertCard"), nullptr);
  EXPECT_EQ(s->eng().activeSceneName(), "SceneMysteryBox");
  EXPECT_FALSE(s->eng().sceneLoadPending());
  EXPECT_EQ(c.curStage, MysteryBoxStage::WaitingOnTimer);  // closed early: no skip
  s->PressBack();  // the scene's own again
  s->Step(1);
  // After one frame the load may be either pending or already finished; both count as leaving.
  EXPECT_TRUE(s->eng().sceneLoadPending() || s->eng().activeSceneName() != "SceneMysteryBox");
}

TEST(PrizeDraw, SixRepeatsFillTheListInAscendingOrder) {
  // The first 2 is taken and the next six repeat it, after which the missing numbers 0, 1, 3 and 4
  // are appended in order. The closing 4 is not needed, and the modulo keeps further draws inside
  // the script.
  std::vector<int> script = {2, 2, 2, 2, 2, 2, 2, 4};
  std::size_t next = 0;
  auto list = DrawPrizes([&] { return script[next++ % script.size()]; });
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 3), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(list, (std::vector<int>{2, 0, 1, 3, 4}));
}

TEST(PrizeDraw, DistinctDrawsTakeTheFirstNewNumbers) {
  // Takes 4, skips a repeat, takes 1, skips two more and takes 0. Three repeats stay short of the
  // fill-up, and the list stops at three entries.
  std::vector<int> script = {4, 4, 1, 1, 1, 0};
  std::size_t next = 0;
  EXPECT_EQ(DrawPrizes([&] { return script[next++]; }), (std::vector<int>{4, 1, 0}));
}

TEST(PrizeDraw, TheSceneDrawsThroughTheSeededEngineRandom) {
  TempDir data;
  auto draw = [&](std::uint64_t seed) {
    RewardScene s(data.str());
    // Seeded before the load, so anything the scene draws while loading is repeated as well and
    // both runs reach the final draw in the same state.
    s.eng().random().Seed(seed);
    s.Load("SceneMysteryBox");
    return s.Find<MysteryBoxController>().GetRandomPrizes();
  };
  EXPECT_EQ(draw(7), draw(7));
}

TEST(PrizeLabels, ChosenAndOtherBoxesInTheLanguagesWordsForTheCount) {
  TempDir data;
  RewardScene s(data.str());
  // The rows cover the plus sign on the chosen box only, singular against plural, the Russian form
  // for two, and Japanese, where the count follows the noun.
  const struct {
    Language language;
    Prize prize;
    bool chosen;
    const char* label;
  } cases[] = {
      {Language::English, Prize::Key1, true, "+1 KEY"},      {Language::English, Prize::Hint3, false, "3 HINTS"},
      {Language::Russian, Prize::Key2, false, "2 КЛЮЧА"},    {Language::Russian, Prize::Key2, true, "+2 КЛЮЧА"},
      {Language::Russian, Prize::Hint1, false, "1 ПОДСКАЗКА"}, {Language::Japanese, Prize::Key2, false, "カギ2本"},
      {Language::German, Prize::Hint2, true, "+2 TIPPS"},
  };
  for (const auto& c : cases) {
    GameLanguage::SetSelectedLanguage(c.language);
    EXPECT_EQ(PrizeLabel(c.prize, c.chosen), c.label) << LanguageName(c.language);
  }
}

}  // namespace

// Haptics, alerts, notifications, the capture cameras and the tag hider.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "levels/game_save_state.h"
#include "platform/alerts/alert_dialog_util.h"
#include "platform/device/iphone_x_quib_tag.h"
#include "play/game_screen_capture_controller.h"
#include "platform/haptics/android_haptic_feedback.h"
#include "platform/notifications/local_notifications.h"
#include "tests/support/engine_fixture.h"

namespace {

// Fixture for small device features, each tried in an empty scene with a main camera. Hooks on the
// engine's device and clock take the place of real hardware and time, and results are read from
// the scene, the log or the data folder.
class Utilities : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    assets.Write("scenes/Empty.json", R"({"objects": []})");
    StartEngine(assets.str());
    eng().LoadSceneNow("Empty");
    eng().activeScene()->CreateObject("Camera").AddComponent<engine::Camera>()->isMain = true;
    // Sets the manager count back, so that a test can expect exactly one whatever ran before it.
    AndroidHapticFeedback::ResetForTests();
  }
  template <class T>
  static engine::Ref<T> RefTo(T& c) {
    // The new shared_ptr shares the owner the component already has. The component must therefore
    // belong to a scene, since shared_from_this throws for an object without an owner.
    return engine::Ref<T>(std::shared_ptr<T>(c.shared_from_this(), &c));
  }
};

TEST_F(Utilities, EveryPulseIsOneRumbleAndTheManagerIsMadeOnce) {
  EXPECT_FALSE(AndroidHapticFeedback::HapticFeedback());  // no controller
  std::vector<std::pair<float, int>> rumbles;
  // Plays the part of a controller and records each pulse. Its true becomes the result of
  // HapticFeedback, which was false without it.
  eng().device().rumble = [&](float strength, int ms) {
    rumbles.emplace_back(strength, ms);
    return true;
  };
  EXPECT_TRUE(AndroidHapticFeedback::HapticFeedback());
  // Still one after two calls, the first of which had no controller, so the manager is kept and
  // used again.
  EXPECT_EQ(AndroidHapticFeedback::managersMade, 1);
  ASSERT_EQ(rumbles.size(), 1u);
  EXPECT_GT(rumbles[0].first, 0.0f);
  EXPECT_GT(rumbles[0].second, 0);
}

TEST_F(Utilities, AnAlertHasOneButtonUnlessASecondIsGivenEvenEmpty) {
  AlertDialogUtil::ShowAlert("T", "M", "OK");
  // The alert is looked up only after a frame has run, and Click is likewise followed by a frame
  // before the next alert is shown.
  Step();
  ASSERT_NE(AlertDialogUtil::Showing(), nullptr);
  EXPECT_EQ(AlertDialogUtil::Showing()->labels.size(), 1u);
  AlertDialogUtil::Showing()->Click(0);
  Step();
  // The second label is optional. Leaving it out gives one button, while an empty string is still
  // a label and gives two.
  AlertDialogUtil::ShowAlert("T", "M", "Yes", std::string());
  Step();
  ASSERT_NE(AlertDialogUtil::Showing(), nullptr);
  EXPECT_EQ(AlertDialogUtil::Showing()->labels, (std::vector<std::string>{"Yes", ""}));
}

// Records the labels it is sent. It is a component because handlers are registered as an object
// together with one of its methods.
struct Listener : engine::Component {
  std::vector<std::string> heard;
  void Heard(std::string label) { heard.push_back(label); }
};

TEST_F(Utilities, ClicksReachRegisteredHandlersUntilTheyAreRemoved) {
  auto* l = eng().activeScene()->CreateObject("Listener").AddComponent<Listener>();
  AlertDialogUtil::DeregisterAlertButtonClickHandler(l, &Listener::Heard);  // never registered: nothing
  AlertDialogUtil::RegisterAlertButtonClickHandler(l, &Listener::Heard);
  AlertDialogUtil::ShowAlert("", "One", "A", std::string("B"));
  Step(2);
  // Buttons are clicked by index but reported by label, so index 1 arrives at the listener as "B".
  AlertDialogUtil::Showing()->Click(1);
  Step();
  EXPECT_EQ(AlertDialogUtil::Showing(), nullptr);
  AlertDialogUtil::DeregisterAlertButtonClickHandler(l, &Listener::Heard);
  AlertDialogUtil::ShowAlert("", "Two", "C");
  Step(2);
  AlertDialogUtil::Showing()->Click(0);
  // "C" was clicked after the handler had been removed, so only "B" may be in the list.
  EXPECT_EQ(l->heard, std::vector<std::string>{"B"});
}

TEST_F(Utilities, NotificationsAreKeptWithTheirDueTimeAndCancelledTogether) {
  const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(2'000'000'000));
  // A fixed clock makes the due times exact: 2,000,000,000 plus 60 gives 2,000,000,060, and plus
  // 86,400 gives 2,000,086,400.
  eng().clock().SetOverride([&] { return now; });
  LocalNotifications::Schedule(86400, "Title", "", "Ticker");
  LocalNotifications::Schedule(60, "Soon", "Sub", "Soon ticker");
  auto pending = LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 2u);
  // The one scheduled second comes first, because the list is ordered by due time and not by the
  // order of the calls.
  EXPECT_EQ(pending[0].dueUnixSeconds, 2'000'000'060);
  EXPECT_EQ(pending[1].dueUnixSeconds, 2'000'086'400);
  EXPECT_EQ(pending[1].text, "Ticker");
  LocalNotifications::CancelAll();
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  data.Write("notifications.json", "{ not json");
  EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(Utilities, AWrongTypedNotificationFileIsReportedAndReadAsNothingPending) {
  // The faults range from a single field, a fractional time or an entry that is no object to a
  // wrong list, a wrong root and text that is not JSON. All must be treated alike.
  const char* files[] = {
      R"({"notifications": [{"dueUnixSeconds": 5, "title": 7}]})",
      R"({"notifications": [{"dueUnixSeconds": 5, "text": ["a"]}]})",
      R"({"notifications": [{"dueUnixSeconds": 5, "subtitle": null}]})",
      R"({"notifications": [{"dueUnixSeconds": "soon"}]})",
      R"({"notifications": [{"dueUnixSeconds": 1.5}]})",
      R"({"notifications": [7]})",
      R"({"notifications": {"a": 1}})",
      R"({"notifications": "none"})",
      R"([1, 2])",
      "{ not json",
  };
  eng().log().KeepLines(true);
  for (const char* file : files) {
    // Clears the report on the previous file, so that the lines found below belong to this one.
    eng().log().ClearLines();
    data.Write("notifications.json", file);
    EXPECT_TRUE(LocalNotifications::Pending().empty()) << file;
    EXPECT_TRUE(eng().log().Contains("notifications.json")) << file;
    EXPECT_TRUE(eng().log().Contains("no notification is pending")) << file;
    // Scheduling over it replaces the file with a readable one.
    LocalNotifications::Schedule(60, "Title", "", "Ticker");
    // Exactly one entry: nothing from the unreadable file is carried over into the new one.
    ASSERT_EQ(LocalNotifications::Pending().size(), 1u) << file;
  }
}

TEST_F(Utilities, TheCaptureCameraFollowsTheThemeAndNoneKeepsTheOldOne) {
  engine::Scene& scene = *eng().activeScene();
  auto camera = [&](const char* name) {
    auto* c = scene.CreateObject(name).AddComponent<engine::Camera>();
    return RefTo(*c);
  };
  auto* capture = scene.CreateObject("Capture").AddComponent<GameScreenCaptureController>();
  capture->activeCamera = camera("Start");
  capture->cameraClassic = camera("Classic");
  capture->cameraPyramid = camera("Pyramid");
  // The save state is a single shared instance, so it is reset here and once more at the end, to
  // keep the theme chosen here from reaching other tests.
  GameSaveState::ResetForTests();
  GameSaveState& save = GameSaveState::Instance();
  (void)save.CurrentGameTheme();
  save.CurrentGameTheme(GameTheme::Temple);
  capture->SwitchToCaptureCamera();
  // Temple has no camera of its own in this setup and is shown by cameraPyramid.
  EXPECT_EQ(capture->activeCamera.get(), capture->cameraPyramid.get());
  EXPECT_FALSE(scene.Find("Start")->activeSelf());
  save.CurrentGameTheme(GameTheme::None);
  capture->SwitchToCaptureCamera();
  EXPECT_EQ(capture->activeCamera.get(), capture->cameraPyramid.get());
  // With no camera for the theme, the current one must stay switched on as well as stay selected,
  // or nothing would be showing.
  EXPECT_TRUE(scene.Find("Pyramid")->activeSelf());
  GameSaveState::ResetForTests();
}

TEST_F(Utilities, TheTagIsHiddenWhenTheSceneStarts) {
  engine::Scene& scene = *eng().activeScene();
  engine::GameObject& tag = scene.CreateObject("Tag");
  auto* hider = scene.CreateObject("Hider").AddComponent<iPhoneXQuibTag>();
  hider->quibTag = tag.ref();
  // The tag is created active, and the first frame starts the hider, which switches it off.
  Step();
  EXPECT_FALSE(tag.activeSelf());
}

}  // namespace

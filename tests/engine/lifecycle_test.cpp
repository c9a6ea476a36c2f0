// The order of lifecycle calls that the game relies on.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/scene_loader.h"
#include "tests/support/engine_fixture.h"

namespace {

// One log shared by all components, in call order, as "id.Call". It is global because the engine
// creates the components from the scene file and a test cannot hand them a log. Tests clear it
// between phases so that each comparison covers only what happened since.
std::vector<std::string> calls;

// Logs each lifecycle call it receives and lets a test run its own code inside Start or Update.
// The id is read from the scene file before Awake, so loaded components log under their name from
// the first call; one added in code logs with an empty id until the test sets it.
class Recorder : public engine::Component {
 public:
  std::string id;
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onStart;
  void Awake() override { calls.push_back(id + ".Awake"); }
  void OnEnable() override { calls.push_back(id + ".OnEnable"); }
  void Start() override {
    calls.push_back(id + ".Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    // Logged before the hook runs, so whatever the hook causes at once appears after this entry.
    calls.push_back(id + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { calls.push_back(id + (p ? ".Pause" : ".Resume")); }
};

// No Update of its own: left out of the frame's update pass, but every other call reaches it.
class Quiet : public engine::Component {
 public:
  std::string id;
  void Start() override { calls.push_back(id + ".Start"); }
  void OnApplicationPause(bool p) override { calls.push_back(id + (p ? ".Pause" : ".Resume")); }
};

// Update inherited from a base that has one.
class Inheritor : public Recorder {};

class Lifecycle : public testing_support::EngineTest {
 protected:
  // The types must be registered before Load, since the scene files name them by these strings and
  // fill id through the registered field.
  void SetUp() override {
    calls.clear();
    StartEngine(assets.str(), false);
    eng().registry().Register<Recorder>("Recorder").Field("id", &Recorder::id);
    eng().registry().Register<Quiet>("Quiet").Field("id", &Quiet::id);
    // Naming the base gives Inheritor the fields of Recorder, so "id" in a scene file works for it
    // as well.
    eng().registry().Register<Inheritor>("Inheritor").Base<Recorder>();
  }
  // Writes the JSON as scene T, replacing any earlier T, and loads it at once. On return Awake and
  // OnEnable have run for the active objects; Start waits for the first Step.
  engine::Scene& Load(const std::string& json) {
    assets.Write("scenes/T.json", json);
    eng().LoadSceneNow("T");
    return *eng().activeScene();
  }
  // The object must exist in the active scene and carry a Recorder, since neither pointer is
  // checked.
  Recorder& Rec(const std::string& object) { return *eng().activeScene()->Find(object)->GetComponent<Recorder>(); }
};

// A parent, its child and an inactive object at the root. C stays silent until a test activates
// it, so its absence from a log is part of what is checked.
const char* kTwo = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder", "id": "a"}],
   "children": [{"name": "B", "components": [{"type": "Recorder", "id": "b"}]}]},
  {"name": "C", "active": false, "components": [{"type": "Recorder", "id": "c"}]}]})";

TEST_F(Lifecycle, LoadAwakesActiveObjectsInFileOrderAndStartsBeforeUpdates) {
  Load(kTwo);
  // Each object gets Awake and OnEnable as a pair before the next object wakes, parent before
  // child.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  calls.clear();
  Step();
  // Every Start of the frame comes before the first Update, so b.Start precedes a.Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update"}));
}

TEST_F(Lifecycle, ComponentsWithoutAnUpdateAreSkippedAndTheRestKeepCreationOrder) {
  engine::Scene& sc = Load(R"({"objects": [
    {"name": "Q", "components": [{"type": "Quiet", "id": "q"}, {"type": "Inheritor", "id": "i"}]},
    {"name": "A", "components": [{"type": "Recorder", "id": "a"}, {"type": "Quiet", "id": "p"}]}]})");
  engine::GameObject& late = sc.CreateObject("Late");
  // AddComponent runs Awake and OnEnable before it returns, while the id is still empty. Those
  // entries are cleared below, before the first Step.
  late.AddComponent<Quiet>()->id = "lq";
  late.AddComponent<Inheritor>()->id = "li";
  sc.Find("Q")->AddComponent<Recorder>()->id = "qr";  // created last, so it updates last
  calls.clear();
  Step(2);
  // Two frames: the seven Starts appear once, then the four updating components run twice. The
  // order is creation order across objects, so qr comes last although it sits on Q, the first
  // object.
  EXPECT_EQ(calls, (std::vector<std::string>{"q.Start", "i.Start", "a.Start", "p.Start", "lq.Start", "li.Start",
                                             "qr.Start", "i.Update", "a.Update", "li.Update", "qr.Update",
                                             "i.Update", "a.Update", "li.Update", "qr.Update"}));
  calls.clear();
  eng().SetApplicationPaused(true);
  // The Quiet components are called here too, so being left out of the update pass must not take a
  // component out of the pause call.
  EXPECT_EQ(calls, (std::vector<std::string>{"q.Pause", "i.Pause", "a.Pause", "p.Pause", "lq.Pause", "li.Pause",
                                             "qr.Pause"}));
  // A copy keeps what updates and what does not.
  calls.clear();
  sc.Instantiate(*sc.Find("Q"));
  sc.Destroy(*sc.Find("A"));
  // This frame starts the copy's components and removes A at its end. Its calls are cleared so
  // that the next frame shows only the settled update order.
  Step();
  calls.clear();
  Step();
  // The first i, li and qr are the originals; the second i and qr belong to the copy, which has
  // the same ids and updates last. The copied q stays silent, and a is gone with its object.
  EXPECT_EQ(calls, (std::vector<std::string>{"i.Update", "li.Update", "qr.Update", "i.Update", "qr.Update"}));
}

TEST_F(Lifecycle, ActivationChangesCallEnableAndDisableAndAwakeOnce) {
  Load(kTwo);
  Step();
  calls.clear();
  eng().activeScene()->Find("A")->SetActive(false);
  // Deactivating A reaches B through the parent, and A is told before its child.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));
  calls.clear();
  Step();
  EXPECT_TRUE(calls.empty());
  eng().activeScene()->Find("C")->SetActive(true);
  // C was inactive at load, so its Awake was held back until now and runs inside SetActive,
  // without waiting for a Step.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  calls.clear();
  eng().activeScene()->Find("A")->SetActive(true);
  Step();
  // C was queued first; A and B never lose their Start (they ran it already).
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnEnable", "b.OnEnable", "c.Start", "a.Update", "b.Update", "c.Update"}));
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotStartedUntilEnabled) {
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "id": "a", "enabled": false}]}]})");
  // A disabled component on an active object still gets Awake, but neither OnEnable nor Start.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake"}));
  Step();
  EXPECT_EQ(calls.size(), 1u);
  Rec("A").SetEnabled(true);
  Step();
  // The log was not cleared, so this is the whole history: enabling later does not repeat Awake,
  // and Start and Update then share one frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "id": "a"}]}]})");
  calls.clear();
  // The hook runs in every Update, so the flag keeps the second Step from creating another object.
  bool spawned = false;
  Rec("A").onUpdate = [&](Recorder& r) {
    if (spawned) return;
    spawned = true;
    auto& o = r.scene().CreateObject("N");
    o.AddComponent<Recorder>()->id = "n";  // Awake runs before the id is set
  };
  Step();
  // The new component wakes inside a.Update but gets neither Start nor Update in that frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", ".Awake", ".OnEnable"}));
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"n.Start", "a.Update", "n.Update"}));
}

TEST_F(Lifecycle, DestroyHappensAtEndOfFrameChildrenFirst) {
  Load(kTwo);
  Step();
  calls.clear();
  // Only A is named; B is torn down because it is A's child. Destroying the object from its own
  // Update is allowed because the teardown waits for the end of the frame.
  Rec("A").onUpdate = [](Recorder& r) { r.scene().Destroy(r.gameObject()); };
  Step();
  // B still updates in the frame A was destroyed in; teardown follows at the end.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "b.OnDisable", "b.OnDestroy", "a.OnDisable",
                                             "a.OnDestroy"}));
  EXPECT_EQ(eng().activeScene()->Find("A"), nullptr);
  EXPECT_EQ(eng().activeScene()->Find("B"), nullptr);
}

TEST_F(Lifecycle, ADestroyedChildLeavesItsParentAndSiblingsWhole) {
  Load(R"({"objects": [{"name": "Board", "children": [
    {"name": "T1", "components": [{"type": "Recorder", "id": "t1"}], "children": [{"name": "Art"}]},
    {"name": "T2", "components": [{"type": "Recorder", "id": "t2"}]},
    {"name": "T3", "components": [{"type": "Recorder", "id": "t3"}]}]}]})");
  engine::Transform& board = eng().activeScene()->Find("Board")->transform();
  // The addresses are taken before the removal and compared after it, so the test sees whether the
  // survivors are still the same objects and not just equal copies.
  engine::GameObject* t1 = eng().activeScene()->Find("Board/T1");
  engine::Transform* art = &eng().activeScene()->Find("Board/T1/Art")->transform();
  eng().activeScene()->Destroy(*eng().activeScene()->Find("Board/T2"));
  Step();
  // The gap left by T2 closes and the order is kept: T1, then T3.
  ASSERT_EQ(board.children().size(), 2u);
  EXPECT_EQ(board.children()[0], &t1->transform());
  EXPECT_EQ(board.children()[1]->gameObject().name(), "T3");
  EXPECT_EQ(art->parent(), &t1->transform());
  // Quitting the scene ends every object once, children before their parents.
  calls.clear();
  eng().LoadSceneNow("T");
  // Counted instead of compared as a list, because the reload also logs the new objects waking. T2
  // must give 0, since its OnDestroy ran in the Step before the log was cleared.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "t1.OnDestroy"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "t3.OnDestroy"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "t2.OnDestroy"), 0);
}

TEST_F(Lifecycle, RefsToDestroyedObjectsReadNull) {
  Load(kTwo);
  engine::Ref<engine::GameObject> ref = eng().activeScene()->Find("B")->ref();
  engine::Ref<engine::Transform> tref(std::shared_ptr<engine::Transform>(
      eng().activeScene()->Find("B")->shared_from_this(), &eng().activeScene()->Find("B")->transform()));
  // The reference is to B but A is destroyed, so B's end must clear it even when it comes through
  // the parent.
  eng().activeScene()->Destroy(*eng().activeScene()->Find("A"));
  EXPECT_TRUE(ref);  // until the end of the frame
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(Lifecycle, SceneChangeDestroysOldComponentsBeforeNewOnesAwake) {
  Load(kTwo);
  assets.Write("scenes/U.json", R"({"objects": [{"name": "U", "components": [{"type": "Recorder", "id": "u"}]}]})");
  Step();
  calls.clear();
  eng().LoadScene("U");
  eng().LoadScene("T");
  eng().LoadScene("U");  // requests in one frame become one load of the last name
  // LoadScene only records the request; T stays active until the frame runs.
  EXPECT_EQ(eng().activeSceneName(), "T");
  int loads = eng().sceneLoadCount();
  Step();
  EXPECT_EQ(eng().sceneLoadCount(), loads + 1);
  EXPECT_EQ(eng().activeSceneName(), "U");
  // The old scene finishes its updates, is torn down children first, and only then does the new
  // one wake. There is no u.Start, because that belongs to the next frame.
  std::vector<std::string> expected{"a.Update", "b.Update", "b.OnDisable", "b.OnDestroy", "a.OnDisable",
                                    "a.OnDestroy", "u.Awake", "u.OnEnable"};
  EXPECT_EQ(calls, expected);
}

TEST_F(Lifecycle, ApplicationPauseReachesLiveComponentsOnly) {
  Load(kTwo);
  calls.clear();
  eng().SetApplicationPaused(true);
  // Pausing twice gives one Pause per component, since only a change of state is passed on. No
  // Step has run, so components that have not started are reached too, while the inactive C is
  // not.
  eng().SetApplicationPaused(true);
  eng().SetApplicationPaused(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Pause", "b.Pause", "a.Resume", "b.Resume"}));
}

TEST_F(Lifecycle, DelayedCallsRunInOrderAndDieWithTheirOwner) {
  Load(kTwo);
  std::vector<int> order;
  // Queued with the longer delay first, so the result 1, 2 shows that calls run by due time and
  // not in the order they were made.
  Rec("A").Invoke(0.05f, [&] { order.push_back(2); });
  Rec("A").Invoke(0.01f, [&] { order.push_back(1); });
  Rec("B").Invoke(0.02f, [&] { order.push_back(99); });
  // Destroying B must drop its pending call: 99 may not turn up in the result.
  eng().activeScene()->Destroy(*eng().activeScene()->Find("B"));
  Step(5);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  Rec("A").Invoke(1.0f, [&] { order.push_back(3); });
  // Without an argument this drops what A still has waiting, so 3 is never added.
  Rec("A").CancelInvoke();
  Step(70);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(Lifecycle, TimeIsClampedToTheLargestFrameStep) {
  Load(kTwo);
  eng().time().maximumDeltaTime = 0.1f;
  // A frame of 0.5 seconds against a limit of 0.1 gives a deltaTime of 0.1, while the unscaled
  // time keeps the full 0.5.
  eng().Frame(0.5f);
  EXPECT_FLOAT_EQ(eng().time().deltaTime, 0.1f);
  EXPECT_FLOAT_EQ(eng().time().unscaledDeltaTime, 0.5f);
}

}  // namespace

// The run loop presents a scene only once its start steps have run: the frame that loads a scene
// keeps the last picture, so no frame shows objects where the file left them.
namespace first_frame {

// One entry for each picture presented: the active scene, and whether its Placer had started by
// then.
struct Drawn {
  std::string scene;
  bool started;
};
// Global because RunApplication creates the backend through a plain function pointer, which leaves
// the test no object to ask.
std::vector<Drawn> drawn;

// The static flag tells the backend about the Placer that woke last: Awake clears it and Start
// sets it. Between the load of B and its first frame it is therefore false, even though A's Placer
// had started.
class Placer : public engine::Component {
 public:
  static inline bool started = false;
  std::string next;
  void Awake() override { started = false; }
  void Start() override { started = true; }
  void Update() override {
    if (!next.empty()) engine::Engine::Get().LoadScene(next);
    // Cleared after the request, so each Placer asks for its next scene only once.
    next.clear();
  }
};

class RecordingBackend : public engine::HeadlessBackend {
 public:
  void Render(engine::Engine& e) override { drawn.push_back({e.activeSceneName(), Placer::started}); }
};

std::unique_ptr<engine::Backend> MakeRecorder(engine::Engine&, int, int) { return std::make_unique<RecordingBackend>(); }

// Traced: in frame 1 A starts, updates and asks for B, which loads at the end of the frame and
// clears the flag. Frame 2 runs B's Start and sets it again, so a picture of B taken in frame 1
// would be recorded with started false.
TEST(SceneFirstFrame, TheLoopNeverPresentsASceneBeforeItsStartSteps) {
  testing_support::TempDir assets, data;
  assets.Write("scenes/A.json", R"({"objects": [{"name": "A", "components": [{"type": "Placer", "next": "B"}]}]})");
  assets.Write("scenes/B.json", R"({"objects": [{"name": "B", "components": [{"type": "Placer"}]}]})");
  engine::GameHooks hooks;
  hooks.firstScene = "A";
  hooks.registerComponents = [](engine::ComponentRegistry& r) {
    r.Register<Placer>("Placer").Field("next", &Placer::next);
  };
  hooks.windowBackend = &MakeRecorder;
  std::vector<std::string> args{"quenza", "--frames", "4", "--assets", assets.str(), "--data-dir", data.str()};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must stay alive and unchanged until
  // RunApplication returns.
  for (auto& a : args) argv.push_back(a.data());
  drawn.clear();
  // A's first frame loads B at its end; B starts in the next frame.
  ASSERT_EQ(engine::RunApplication(static_cast<int>(argv.size()), argv.data(), hooks), 0);
  int shownB = 0;
  for (const Drawn& d : drawn) {
    // Pictures of A are skipped without a check; the test is only about when B first appears.
    if (d.scene != "B") continue;
    ++shownB;
    EXPECT_TRUE(d.started);
  }
  EXPECT_EQ(shownB, 3);  // frames 2 to 4; frame 1 loaded B and presented nothing new
}

}  // namespace first_frame

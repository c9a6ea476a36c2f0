// Multicast events: duplicates, removal, changes during a raise and destroyed owners.
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "tests/support/engine_fixture.h"

namespace {

// Handlers write id * 100 + value into a vector shared by the whole test, so one list shows who
// was called, in what order and with what. Listener 2 receiving 1 leaves 201.
class Listener : public engine::Component {
 public:
  std::vector<int>* out = nullptr;
  engine::Event<int>* event = nullptr;
  int id = 0;
  void On(int v) { out->push_back(id * 100 + v); }
  void RemoveSelf(int v) {
    out->push_back(id * 100 + v);
    event->Remove(this, &Listener::RemoveSelf);
  }
};

class Events : public testing_support::EngineTest {
 protected:
  void SetUp() override { StartEngine(assets.str(), false); }
  Listener& Make(int id) {
    // The first call creates the scene and later calls reuse it, so all listeners of a test live
    // together.
    engine::Scene& s = scene ? *scene : *(scene = std::make_unique<engine::Scene>("events"));
    auto* l = s.CreateObject("L" + std::to_string(id)).AddComponent<Listener>();
    l->out = &out;
    l->event = &ev;
    l->id = id;
    return *l;
  }
  std::unique_ptr<engine::Scene> scene;
  engine::Event<int> ev;
  std::vector<int> out;
};

TEST_F(Events, SameHandlerTwiceFiresTwiceAndRemoveTakesOne) {
  Listener& a = Make(1);
  ev.Add(&a, &Listener::On);
  ev.Add(&a, &Listener::On);
  ev(5);
  EXPECT_EQ(out, (std::vector<int>{105, 105}));
  ev.Remove(&a, &Listener::On);
  out.clear();
  ev(6);
  EXPECT_EQ(out, (std::vector<int>{106}));
  ev.Remove(&a, &Listener::On);
  ev.Remove(&a, &Listener::On);  // absent: nothing happens
  out.clear();
  ev(7);
  EXPECT_TRUE(out.empty());
}

// The second raise reaches b's first handler, the adding lambda and the handler added during the
// first raise, which gives 202 twice. The one added during the second raise is again left waiting.
TEST_F(Events, ChangesDuringARaiseApplyFromTheNextRaise) {
  Listener& a = Make(1);
  Listener& b = Make(2);
  ev.Add(&a, &Listener::RemoveSelf);
  ev.Add(&b, &Listener::On);
  // A handler that adds another: the new one waits for the next raise.
  ev.Add(&a, [&](int) { ev.Add(&b, &Listener::On); });
  ev(1);
  EXPECT_EQ(out, (std::vector<int>{101, 201}));
  out.clear();
  ev(2);
  EXPECT_EQ(out, (std::vector<int>{202, 202}));
}

// A removal counts at once, even for a handler whose turn in the current raise is still to come;
// an addition does not.
TEST_F(Events, HandlerRemovedByAnEarlierHandlerIsNotCalled) {
  Listener& a = Make(1);
  Listener& b = Make(2);
  ev.Add(&a, [&](int) { ev.Remove(&b, &Listener::On); });
  ev.Add(&b, &Listener::On);
  ev(1);
  EXPECT_TRUE(out.empty());
}

TEST_F(Events, DestroyedOwnersAreNeverCalled) {
  Listener& a = Make(1);
  Listener& b = Make(2);
  ev.Add(&a, &Listener::On);
  ev.Add(&b, &Listener::On);
  scene->Destroy(b.gameObject());
  // Destroy only queues the object. This scene is not run by the engine's frame, so the test
  // carries out the queue itself.
  scene->ProcessDestroys();
  ev(3);
  EXPECT_EQ(out, (std::vector<int>{103}));
}

}  // namespace

// Camera rays, ray casts against box colliders and trigger contacts.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

// Keeps one entry per OnTriggerEnter call, in call order and without removing duplicates, so the
// length of the list tells how many entries were raised and not just which objects met.
class Toucher : public engine::Component {
 public:
  std::vector<std::string> touched;
  void OnTriggerEnter(engine::Collider& other) override { touched.push_back(other.gameObject().name()); }
};

class Physics : public testing_support::EngineTest {
 protected:
  // The engine has to be started before eng() is used, and P.json has to be written before it is
  // loaded. The 1000 by 2000 screen puts the view axis at pixel (500, 1000), the point the tests
  // aim through.
  void SetUp() override {
    StartEngine(assets.str(), false);
    eng().SetScreenSize(1000, 2000);
    assets.Write("scenes/P.json", R"({"objects": [
      {"name": "Cam", "position": [0, 0, -20], "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Near", "position": [0, 0, -5], "components": [{"type": "BoxCollider", "size": [2, 2, 1]}]},
      {"name": "Far", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]},
      {"name": "Side", "position": [6, 0, 0], "scale": 2, "components": [{"type": "BoxCollider"}]}]})");
    eng().LoadSceneNow("P");
    cam = eng().activeScene()->Find("Cam")->GetComponent<engine::Camera>();
  }
  // Looks the object up afresh on each call and uses the result unchecked, so the name must exist
  // in the active scene.
  engine::Collider* Col(const char* n) { return eng().activeScene()->Find(n)->GetComponent<engine::Collider>(); }
  engine::Camera* cam = nullptr;
};

TEST_F(Physics, ScreenAndWorldConvertBothWays) {
  glm::vec3 world(3, -2, 5);
  glm::vec3 screen = cam->WorldToScreenPoint(world);
  // The z of a screen point is depth along the view axis: the camera stands at z -20 and the point
  // at z 5, which gives 25. The way back needs that depth to pick one point on the pixel's ray.
  EXPECT_NEAR(screen.z, 25.0f, 1e-4);
  glm::vec3 back = cam->ScreenToWorldPoint(screen);
  EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3);
  glm::vec3 centre = cam->ScreenToWorldPoint({500, 1000, 10});
  EXPECT_NEAR(glm::distance(centre, glm::vec3(0, 0, -10)), 0.0f, 1e-4);
  // Top of the screen is +y; right is +x.
  EXPECT_GT(cam->ScreenToWorldPoint({500, 2000, 10}).y, 0.0f);
  EXPECT_GT(cam->ScreenToWorldPoint({1000, 1000, 10}).x, 0.0f);
}

TEST_F(Physics, RayHitsTheNearestEnabledColliderWithinReach) {
  engine::Ray ray = cam->ScreenPointToRay({500, 1000});
  auto hit = engine::Physics::Raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, Col("Near"));
  // Near is 1 deep and centred on z -5, so its face towards the camera lies at -5.5.
  EXPECT_NEAR(hit->point.z, -5.5f, 1e-3);
  Col("Near")->SetEnabled(false);
  hit = engine::Physics::Raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, Col("Far"));
  EXPECT_FALSE(engine::Physics::Raycast(ray, 10.0f));  // Far is 24.5 away
  // Switching off the whole object must hide its collider from rays just as disabling the
  // component does.
  eng().activeScene()->Find("Far")->SetActive(false);
  EXPECT_FALSE(engine::Physics::Raycast(ray));
}

TEST_F(Physics, ScaledBoxesAreHitWhereTheyAre) {
  // Side is a unit box at x 6 doubled by its scale, so it spans 5 to 7 in x and -1 to 1 in y. The
  // point (6.9, 0.9) lies inside only if the scale is applied; unscaled, the box would end at 6.5.
  glm::vec3 s = cam->WorldToScreenPoint({6.9f, 0.9f, 0});
  auto hit = engine::Physics::Raycast(cam->ScreenPointToRay({s.x, s.y}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, Col("Side"));
  // At the near face, z -1, this ray is at x 7.6 * 19 / 20 = 7.22, already past the edge at 7, and
  // it moves further out from there.
  s = cam->WorldToScreenPoint({7.6f, 0, 0});  // the box's near face reaches 7 * 20 / 19
  hit = engine::Physics::Raycast(cam->ScreenPointToRay({s.x, s.y}));
  EXPECT_FALSE(hit);
}

TEST_F(Physics, TriggerEnterIsRaisedOnceOnEntryOnBothSides) {
  engine::Scene& sc = *eng().activeScene();
  auto& a = sc.CreateObject("BallA");
  a.AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* ta = a.AddComponent<Toucher>();
  auto& b = sc.CreateObject("BallB");
  b.AddComponent<engine::BoxCollider>();
  auto* tb = b.AddComponent<Toucher>();
  a.transform().localPosition = {20, 0, 0};
  b.transform().localPosition = {23, 0, 0};
  Step();
  EXPECT_TRUE(ta->touched.empty());
  // The centres are now 0.5 apart, so the unit boxes overlap; at 20 and 23 they were 2 clear of
  // each other. The three steps that follow must still yield one entry.
  a.transform().localPosition = {22.5f, 0, 0};
  Step(3);
  EXPECT_EQ(ta->touched, std::vector<std::string>{"BallB"});
  EXPECT_EQ(tb->touched, std::vector<std::string>{"BallA"});
  // A step spent apart ends the contact, so coming back counts as a second entry.
  a.transform().localPosition = {20, 0, 0};
  Step();
  a.transform().localPosition = {22.5f, 0, 0};
  Step();
  EXPECT_EQ(ta->touched.size(), 2u);
}

// Every entry is seen on both sides in pair order, whichever of the two is the trigger; boxes
// that are moved, resized or carried by a moving parent are tested where they are now.
TEST_F(Physics, TriggerEntriesFollowMovedResizedAndCarriedBoxes) {
  engine::Scene& sc = *eng().activeScene();
  // All the loggers share this one list, which makes the order of calls across different objects
  // visible.
  std::vector<std::string> log;
  class Logger : public engine::Component {
   public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(engine::Collider& other) override {
      log->push_back(gameObject().name() + ">" + other.gameObject().name());
    }
  };
  // The position is local, so with a parent it is relative to that parent. The collider is
  // returned so that the test can resize it, shift it or reach its object later.
  auto add = [&](const char* name, glm::vec3 at, bool trigger, engine::Transform* parent = nullptr) {
    auto& o = sc.CreateObject(name, parent);
    o.transform().localPosition = at;
    auto* c = o.AddComponent<engine::BoxCollider>();
    c->isTrigger = trigger;
    o.AddComponent<Logger>()->log = &log;
    return c;
  };
  auto& carrier = sc.CreateObject("Carrier");
  carrier.transform().localPosition = {100, 0, 0};
  engine::Collider* wall = add("Wall", {50, 0, 0}, false);
  engine::Collider* t1 = add("T1", {50.5f, 0, 0}, true);
  add("Post", {50.6f, 0.5f, 0}, false);  // touches Wall, but neither is a trigger
  engine::Collider* t2 = add("T2", {0, 0, 0}, true, &carrier.transform());
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Wall>T1", "T1>Wall", "T1>Post", "Post>T1"}));
  log.clear();
  Step();
  EXPECT_TRUE(log.empty());
  // T2 now spans 48.7 to 49.7 in x and overlaps Wall, which starts at 49.5, but not T1, which
  // starts at 50.
  carrier.transform().localPosition = {49.2f, 0, 0};  // T2 reaches Wall only
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Wall>T2", "T2>Wall"}));
  log.clear();
  t1->center = {10, 0, 0};  // leaves both boxes
  Step();
  t1->center = {0, 0, 0};
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Wall>T1", "T1>Wall", "T1>Post", "Post>T1"}));
  log.clear();
  t2->size = {0.1f, 0.1f, 0.1f};  // no longer reaches Wall
  Step();
  t2->size = {1, 1, 1};
  // T2 has its full size back, but Wall is gone for this step, so no entry is raised. When Wall
  // returns, both of its pairs enter anew, while T1 and Post never parted and stay silent.
  wall->gameObject().SetActive(false);
  Step();
  wall->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Wall>T1", "T1>Wall", "Wall>T2", "T2>Wall"}));
}

}  // namespace

// Camera rays, ray casts against box colliders and trigger contacts.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

class Toucher : public engine::Component {
 public:
  std::vector<std::string> touched;
  void OnTriggerEnter(engine::Collider& other) override { touched.push_back(other.gameObject().name()); }
};

class Physics : public testing_support::EngineTest {
 protected:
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
  engine::Collider* Col(const char* n) { return eng().activeScene()->Find(n)->GetComponent<engine::Collider>(); }
  engine::Camera* cam = nullptr;
};

TEST_F(Physics, ScreenAndWorldConvertBothWays) {
  glm::vec3 world(3, -2, 5);
  glm::vec3 screen = cam->WorldToScreenPoint(world);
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
  EXPECT_NEAR(hit->point.z, -5.5f, 1e-3);
  Col("Near")->SetEnabled(false);
  hit = engine::Physics::Raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, Col("Far"));
  EXPECT_FALSE(engine::Physics::Raycast(ray, 10.0f));  // Far is 24.5 away
  eng().activeScene()->Find("Far")->SetActive(false);
  EXPECT_FALSE(engine::Physics::Raycast(ray));
}

TEST_F(Physics, ScaledBoxesAreHitWhereTheyAre) {
  glm::vec3 s = cam->WorldToScreenPoint({6.9f, 0.9f, 0});
  auto hit = engine::Physics::Raycast(cam->ScreenPointToRay({s.x, s.y}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, Col("Side"));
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
  a.transform().localPosition = {22.5f, 0, 0};
  Step(3);
  EXPECT_EQ(ta->touched, std::vector<std::string>{"BallB"});
  EXPECT_EQ(tb->touched, std::vector<std::string>{"BallA"});
  a.transform().localPosition = {20, 0, 0};
  Step();
  a.transform().localPosition = {22.5f, 0, 0};
  Step();
  EXPECT_EQ(ta->touched.size(), 2u);
}

}  // namespace

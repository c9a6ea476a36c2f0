// The play camera's intro and end-of-level moves, their events and their shared countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "play/game_camera.h"
#include "tests/play/play_fixture.h"

namespace {

float Smootherstep(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

class CameraMoves : public play_testing::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    LoadScene(R"({"objects": [
      {"name": "Cam", "position": [50, 50, 50], "components": [{"type": "Camera"}]},
      {"name": "Start", "position": [0, 10, -30], "rotation": [40, 0, 0]},
      {"name": "End", "position": [0, 0, -20]},
      {"name": "PostEnd", "position": [4, -8, -24], "rotation": [0, 0, 30]},
      {"name": "Mover", "components": [{"type": "GameCamera", "gameCamera": "Cam", "cameraReferenceStart": "Start",
        "cameraReferenceEnd": "End", "cameraReferencePostEnd": "PostEnd"}]}]})");
    mover = &Get<GameCamera>("Mover");
    cam = &Obj("Cam").transform();
    mover->OnEndCameraMovement.Add(this, [this] { events.push_back("intro"); });
    mover->OnEndPostCameraMovement.Add(this, [this] { events.push_back("post"); });
    Frame();  // starts
  }
  void ExpectPose(const std::string& name) {
    engine::Transform& pose = Obj(name).transform();
    EXPECT_NEAR(glm::distance(cam->position(), pose.position()), 0.0f, 1e-4) << name;
    EXPECT_NEAR(std::abs(glm::dot(cam->rotation(), pose.rotation())), 1.0f, 1e-5) << name;
  }
  float AngleXDegrees() const { return 2.0f * glm::degrees(std::asin(cam->rotation().x)); }

  GameCamera* mover = nullptr;
  engine::Transform* cam = nullptr;
  std::vector<std::string> events;
};

TEST_F(CameraMoves, IntroMoveEasesFromTheStartPoseToTheBoardInOnePointTwoSeconds) {
  mover->StartMoving();
  ExpectPose("Start");  // jumps at once
  const float dt = 0.25f;
  Frame(dt);  // the fraction comes from the time left before the step: still the start pose
  ExpectPose("Start");
  Frame(dt);
  Frame(dt);  // 0.5 s of 1.2 gone before this frame's step
  const float s = Smootherstep(0.5f / 1.2f);
  EXPECT_NEAR(cam->position().y, 10.0f * (1 - s), 1e-4);
  EXPECT_NEAR(cam->position().z, -30.0f + 10.0f * s, 1e-4);
  EXPECT_NEAR(AngleXDegrees(), 40.0f * (1 - s), 0.5f);  // rotation blended along with it
  Frame(dt);
  EXPECT_TRUE(events.empty());
  Frame(dt);  // 1.25 s: arrived
  ExpectPose("End");
  EXPECT_EQ(events, std::vector<std::string>{"intro"});
  EXPECT_FALSE(mover->isMoving);
  Frames(10);
  EXPECT_EQ(events, std::vector<std::string>{"intro"});
  ExpectPose("End");
}

TEST_F(CameraMoves, HalfTimeIsHalfWay) {
  mover->StartMoving();
  Frame(0.3f);  // two steps: the engine clamps a frame to a third of a second
  Frame(0.3f);
  Frame(0.01f);     // 0.6 of 1.2 s gone before this step: Smooth(0.5) is 0.5
  EXPECT_NEAR(cam->position().y, 5.0f, 1e-4);
  EXPECT_NEAR(cam->position().z, -25.0f, 1e-4);
  EXPECT_NEAR(AngleXDegrees(), 20.0f, 1e-2);
}

TEST_F(CameraMoves, AChangedEndPoseBeforeArrivalIsHonoured) {
  mover->StartMoving();
  Frames(10);
  Obj("End").transform().SetPosition({1, 2, -40});  // the board building moves the end pose
  Frames(80);
  EXPECT_NEAR(glm::distance(cam->position(), glm::vec3(1, 2, -40)), 0.0f, 1e-4);
  EXPECT_EQ(events, std::vector<std::string>{"intro"});
}

TEST_F(CameraMoves, InstaMoveToEndStopsTheIntroWithoutItsEvent) {
  mover->StartMoving();
  Frames(5);
  mover->InstaMoveToEnd();
  ExpectPose("End");
  Frames(120);
  ExpectPose("End");
  EXPECT_TRUE(events.empty());
}

TEST_F(CameraMoves, EndOfLevelMoveTakesThreeTenthsFromTheEndPose) {
  mover->InstaMoveToEnd();
  Frames(3);
  cam->SetPosition({9, 9, 9});
  mover->StartPostMoving();
  ExpectPose("End");  // jumps to the end pose first
  const float dt = 0.125f;
  Frame(dt);
  ExpectPose("End");
  Frame(dt);
  const float s = Smootherstep(0.125f / 0.3f);
  EXPECT_NEAR(cam->position().x, 4.0f * s, 1e-4);
  EXPECT_NEAR(cam->position().y, -8.0f * s, 1e-4);
  EXPECT_TRUE(events.empty());
  Frame(dt);  // 0.375 s
  ExpectPose("PostEnd");
  EXPECT_EQ(events, std::vector<std::string>{"post"});
}

TEST_F(CameraMoves, BothMovesRunOnOneCountdown) {
  // The end-of-level move restarts the shared countdown at 0.3 s and both moves spend it, so an
  // intro still under way arrives with it: intro event first, and the camera ends at the post-end pose.
  mover->StartMoving();
  Frame(0.125f);
  mover->StartPostMoving();
  Frame(0.125f);  // 0.3 - 0.125 - 0.125 = 0.05 left
  EXPECT_TRUE(events.empty());
  Frame(0.125f);
  EXPECT_EQ(events, (std::vector<std::string>{"intro", "post"}));
  ExpectPose("PostEnd");
  EXPECT_FALSE(mover->isMoving);
  EXPECT_FALSE(mover->postIsMoving);
}

TEST_F(CameraMoves, MissingPosesStillRaiseTheArrival) {
  mover->cameraReferenceStart = nullptr;
  mover->cameraReferenceEnd = nullptr;
  cam->SetPosition({7, 7, 7});
  mover->StartMoving();
  Frames(80);
  EXPECT_EQ(cam->position(), glm::vec3(7, 7, 7));
  EXPECT_EQ(events, std::vector<std::string>{"intro"});
}

}  // namespace

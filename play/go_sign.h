// GoSign: the GO sign's flight in from the left, its pulse at rest and its flight out to the right.
#pragma once

#include <optional>

#include <glm/glm.hpp>

struct GoSign {
  // How far beside its resting place the sign flies in from and out to.
  static constexpr float kOffstage = 100.0f;

  enum class Cue { None, Arrived, Leaving };  // the ding at rest, the swoosh as it leaves
  struct Frame {
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> scale;
    Cue cue = Cue::None;
  };

  glm::vec3 goObjectOrigScale{1.0f};
  bool goObjectAnimating = false;
  bool goObjectMovingIn = true;
  bool goObjectPausing = false;
  float curGoTimeToMove = 0.0f;
  float goTimeToMove = 0.35f;   // seconds to fly in or out
  float goTimeToPause = 0.3f;   // seconds of the pulse between

  void Start(const glm::vec3& restScale);
  // Stops it where it is (nothing to animate).
  void Stop() { goObjectAnimating = false; }
  // The sign's pose this frame beside its resting point; then the animation advances by dt.
  Frame Step(const glm::vec3& rest, float dt);
};

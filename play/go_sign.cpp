// GoSign: three phases, each eased, with a cue at the end of the first two.
#include "play/go_sign.h"

#include <cmath>

// Runs the sign through its phases on one countdown, curGoTimeToMove, which the end of each phase
// reloads for the next; with both phase flags false the sign is flying out. Step does not test
// goObjectAnimating, so that is left to its caller.
void GoSign::Start(const glm::vec3& restScale) {
  curGoTimeToMove = goTimeToMove;
  goObjectPausing = false;
  goObjectAnimating = true;
  goObjectMovingIn = true;
  goObjectOrigScale = restScale;
}

GoSign::Frame GoSign::Step(const glm::vec3& rest, float dt) {
  Frame f;
  const glm::vec3 left = rest - glm::vec3(kOffstage, 0, 0), right = rest + glm::vec3(kOffstage, 0, 0);
  const float u = goTimeToMove > 0.0f ? curGoTimeToMove / goTimeToMove : 0.0f;
  if (goObjectMovingIn) {
    if (curGoTimeToMove > 0.0f) {
      // Fast first, then slowing: at half time u is 0.5 and the sign is already 0.75 of the way.
      f.position = glm::mix(left, rest, 1.0f - u * u);
    } else {
      f.position = rest;
      curGoTimeToMove = goTimeToPause;
      goObjectMovingIn = false;
      goObjectPausing = true;
      f.cue = Cue::Arrived;
    }
  } else if (goObjectPausing) {
    if (curGoTimeToMove > 0.0f) {
      const float k = std::sin(3.14159265f * curGoTimeToMove / goTimeToPause);
      // The sine goes 0, 1, 0, so the scale peaks at 1.1 times the original halfway.
      f.scale = goObjectOrigScale + (1.1f * goObjectOrigScale - goObjectOrigScale) * k;
    } else {
      f.scale = goObjectOrigScale;
      curGoTimeToMove = goTimeToMove;
      goObjectMovingIn = false;
      goObjectPausing = false;
      f.cue = Cue::Leaving;
    }
  } else {
    if (curGoTimeToMove > 0.0f) {
      f.position = glm::mix(rest, right, (1.0f - u) * (1.0f - u));
    } else {
      f.position = right;
      curGoTimeToMove = goTimeToMove;
      goObjectAnimating = false;
      // Leaves before the countdown below, so the timer stays at its full value.
      return f;
    }
  }
  curGoTimeToMove -= dt;
  return f;
}

// FloatingTextRiser: a text (such as "+1") that shows, rises along its own up axis for a second and
// hides again where it stopped.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {
class SdfText;
}

class FloatingTextRiser : public engine::Component {
 public:
  float floatTimer = 0.0f;
  float floatDelay = 1.0f;
  float riseSpeed = 5.0f;  // world units per second
  glm::vec3 startPos{0.0f};
  engine::SdfText* theText = nullptr;
  bool floating = false;

  void StartFloat();

  void Start() override;
  void Update() override;
};

// StarShape: gives its object's mesh filter a five-pointed star, a flat prism facing the camera
// (-z), so the display's and the cards' stars read as stars.
#pragma once

#include <memory>

#include "engine/core/object.h"

namespace engine {
class Mesh;
}

class StarShape : public engine::Component {
 public:
  float outerRadius = 0.3f;
  float innerRadius = 0.13f;
  float depth = 0.08f;
  int points = 5;

  void Awake() override;
};

// The star prism itself: front face at -depth/2, back at +depth/2, one point straight up.
std::shared_ptr<engine::Mesh> StarMesh(float outerRadius, float innerRadius, float depth, int points);

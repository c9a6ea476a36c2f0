// ArtMesh: puts a named piece mesh (car, hand, GO badge, frame) on its object's mesh filter.
#pragma once

#include <string>

#include "engine/core/object.h"

class ArtMesh : public engine::Component {
 public:
  std::string piece;
  float inflate = 0.0f;  // grows every part: an outline is an inflated copy behind the piece

  void Awake() override { Build(); }
  // False (with a log line) for a name that is not a piece.
  bool Build();
};

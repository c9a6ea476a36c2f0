// ProgressBar: a fill bar whose fill is the local x scale of its bar object.
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

class ProgressBar : public engine::Component {
 public:
  engine::Ref<engine::Transform> barTransform;  // set in the scene

  // The fill, clamped to 0..1; y and z of the bar keep their scale.
  void SetValue(float value);
};

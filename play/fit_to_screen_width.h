// FitToScreenWidth: shrinks a popup evenly until its width fits the main camera's view at its
// depth, so a card laid out for one screen shape stays whole on narrower and taller ones.
#pragma once

#include "engine/core/object.h"
#include "engine/core/registry.h"

class FitToScreenWidth : public engine::Component {
 public:
  float width = 4.5f;    // scene-set: the card's width in its own units
  float margin = 0.94f;  // scene-set: the share of the view's width it may take

  void Update() override;
  // The card's scale factor that makes it fit (1 when it already does).
  float FitFactor() const;
};

void RegisterFitToScreenWidth(engine::ComponentRegistry& registry);

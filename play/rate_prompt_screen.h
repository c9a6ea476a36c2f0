// RatePromptScreen: what the play scene's cards ask of the rate prompt. The prompt itself is a
// menu screen; its component implements this so the result card can open and size it.
#pragma once

#include "engine/core/object.h"

class RatePromptScreen : public engine::Component {
 public:
  // Opens the prompt; the short variant asks only for the stars.
  virtual void Initialise(bool shortVariant) = 0;
  // Sizes the prompt for the scene it opens in (1 in the play scene).
  virtual void SetScaleLevel(float scale) = 0;
};

// What the menu's dialogs need from the menu controller: theme select brought back when they close.
// The menu controller implements it; the play scene's copies of the dialogs leave it unset.
#pragma once

#include "engine/core/object.h"

class ThemeSelectHost : public engine::Component {
 public:
  // Shows theme select again and blocks its input for that many seconds.
  virtual void MoveThemeSelectIn(float inputBlockSeconds) = 0;
};

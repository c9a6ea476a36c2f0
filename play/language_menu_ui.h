// LanguageMenuUI, play-scene copy: a stand-in that keeps the controller's calls in place until the
// language card is built; it shows nothing and takes no input.
#pragma once

#include "engine/core/object.h"

class LanguageMenuUI : public engine::Component {
 public:
  void UpdateLangaugeUI() {}
  void SetScaleLevel(int /*scaleLevel*/) {}
};

// The fill bar.
#include "play/progress_bar.h"

#include <algorithm>

// Shows the value through scale alone and does nothing without a bar.
void ProgressBar::SetValue(float value) {
  if (engine::Transform* bar = barTransform.get()) bar->localScale.x = std::clamp(value, 0.0f, 1.0f);
}

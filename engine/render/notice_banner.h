// A one-line banner the engine draws over every scene (for example: progress cannot be saved).
#pragma once

#include <string>

#include "engine/core/scene.h"

namespace engine {

// Adds the banner object ("EngineNotice": its own camera over a strip at the bottom of the
// screen, and the text) to a freshly loaded scene.
void AddNoticeBanner(Scene& scene, const std::string& text);
// Makes the scene's banner say `text`: adds it, changes its words, or removes it when empty.
void UpdateNoticeBanner(Scene& scene, const std::string& text);

}  // namespace engine

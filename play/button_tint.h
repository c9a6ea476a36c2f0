// Button tints: the colour of a button's own material, read and set by the popup cards.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

// White for a missing button or one without a renderer.
glm::vec4 ButtonColour(const engine::Transform* button);
// Tints only this button (its renderer's own material copy); a missing button is skipped.
void TintButton(const engine::Transform* button, const glm::vec4& colour);

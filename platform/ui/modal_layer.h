// A modal layer drawn by the engine in front of the scene's main camera: a dimmed screen that takes
// every tap, with a card, texts and buttons on it. While it shows it owns the pointer and the back
// key. Alerts and the achievements list are built on it.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {
class SdfText;
}

namespace platform::ui {

inline constexpr glm::vec4 kCardColour{0.97f, 0.95f, 0.92f, 1.0f};
inline constexpr glm::vec4 kButtonColour{1.0f, 0.94f, 0.86f, 1.0f};
inline constexpr glm::vec4 kInkColour{0.12f, 0.14f, 0.2f, 1.0f};
inline constexpr glm::vec4 kAccentColour{0.17f, 0.35f, 0.76f, 1.0f};

// Layer units: the screen is 10 units high and `width()` units wide, origin at its centre, y up.
class ModalLayer : public engine::Component {
 public:
  // Puts a new layer in front of the active scene's main camera; null when there is no camera.
  static ModalLayer* Create(const std::string& name);

  float width() const { return width_; }
  static constexpr float height() { return 10.0f; }

  engine::Transform& AddBox(const std::string& name, glm::vec2 centre, glm::vec2 size, glm::vec4 colour,
                            float depth = 0.0f, engine::Transform* parent = nullptr);
  engine::SdfText& AddText(const std::string& name, glm::vec2 centre, const std::string& text, float size,
                           glm::vec4 colour, glm::vec2 box, bool wrap = false, engine::Transform* parent = nullptr);
  // A button with its label; presses are found with PressedButton.
  engine::Transform& AddButton(const std::string& name, glm::vec2 centre, glm::vec2 size, const std::string& label,
                               engine::Transform* parent = nullptr);
  // The button the pointer went down on this frame, if any (never in the frame the layer opened).
  engine::Transform* PressedButton() const;
  // The back key went down this frame (never in the frame the layer opened); the layer takes it.
  bool BackPressed() const;
  // Removes the layer at the end of the frame.
  void Close();

  void Update() override { ++framesShown_; }

 private:
  float width_ = 5.625f;
  int framesShown_ = 0;
  std::vector<engine::Transform*> buttons_;
};

}  // namespace platform::ui

// Pointer and key state for the current frame. Screen positions are pixels with the origin at the
// bottom-left corner, as cameras expect them.
#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class Key { Back };

class Input {
 public:
  bool GetMouseButtonDown(int button = 0) const { return button == 0 && down_; }
  bool GetMouseButton(int button = 0) const { return button == 0 && held_; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && up_; }
  glm::vec2 mousePosition() const { return position_; }
  bool GetKeyDown(Key key) const { return key == Key::Back && backDown_; }
  bool anyKeyDown() const { return backDown_ || down_; }

  // Fed by the backend at the start of each frame.
  void BeginFrame() { down_ = up_ = backDown_ = false; }
  void PointerDown(glm::vec2 p) { position_ = p; down_ = true; held_ = true; }
  void PointerMove(glm::vec2 p) { position_ = p; }
  void PointerUp(glm::vec2 p) { position_ = p; up_ = true; held_ = false; }
  void BackPressed() { backDown_ = true; }
  // Takes the key press for the rest of the frame, so a dialog that answered it is the only one.
  void ConsumeKeyDown(Key key) {
    if (key == Key::Back) backDown_ = false;
  }

 private:
  glm::vec2 position_{0.0f};
  bool down_ = false, held_ = false, up_ = false, backDown_ = false;
};

}  // namespace engine

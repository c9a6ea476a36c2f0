// Pointer and key state for the current frame. Screen positions are pixels with the origin at the
// bottom-left corner, as cameras expect them.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// Back is Escape on the desktop; the editing keys and the letters and digits serve the widgets
// and the editor's shortcuts.
enum class Key {
  Back,
  Enter,
  Backspace,
  Delete,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Count
};

// "back", "enter", "backspace", "delete", "tab", "left", "right", "up", "down", "home", "end",
// "a".."z", "0".."9".
std::optional<Key> KeyFromName(std::string_view name);

class Input {
 public:
  // Button 0 is the left (or only) pointer button, 1 the right one.
  bool GetMouseButtonDown(int button = 0) const { return button == 0 ? down_ : button == 1 && rightDown_; }
  bool GetMouseButton(int button = 0) const { return button == 0 ? held_ : button == 1 && rightHeld_; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 ? up_ : button == 1 && rightUp_; }
  glm::vec2 mousePosition() const { return position_; }
  // Pressed this frame.
  bool GetKeyDown(Key key) const { return keysDown_.test(Index(key)); }
  // Pressed this frame or still held.
  bool GetKey(Key key) const { return GetKeyDown(key) || keysHeld_.test(Index(key)); }
  bool anyKeyDown() const { return keysDown_.any() || down_; }
  // Text typed this frame (UTF-8), apart from the key presses that made it.
  const std::string& inputString() const { return text_; }

  // Fed by the backend at the start of each frame.
  void BeginFrame() {
    down_ = up_ = rightDown_ = rightUp_ = false;
    keysDown_.reset();
    text_.clear();
  }
  void PointerDown(glm::vec2 p) { position_ = p; down_ = true; held_ = true; }
  void PointerMove(glm::vec2 p) { position_ = p; }
  void PointerUp(glm::vec2 p) { position_ = p; up_ = true; held_ = false; }
  void RightPointerDown(glm::vec2 p) { position_ = p; rightDown_ = true; rightHeld_ = true; }
  void RightPointerUp(glm::vec2 p) { position_ = p; rightUp_ = true; rightHeld_ = false; }
  void BackPressed() { KeyPressed(Key::Back); }
  // A press; a held key (window) stays held until KeyReleased, a scripted press lasts its frame.
  void KeyPressed(Key key, bool held = false) {
    keysDown_.set(Index(key));
    if (held) keysHeld_.set(Index(key));
  }
  void KeyReleased(Key key) { keysHeld_.reset(Index(key)); }
  void TextTyped(std::string_view utf8) { text_ += utf8; }
  // Takes the key press for the rest of the frame, so a dialog that answered it is the only one.
  void ConsumeKeyDown(Key key) { keysDown_.reset(Index(key)); }

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  glm::vec2 position_{0.0f};
  bool down_ = false, held_ = false, up_ = false;
  bool rightDown_ = false, rightHeld_ = false, rightUp_ = false;
  std::bitset<static_cast<std::size_t>(Key::Count)> keysDown_, keysHeld_;
  std::string text_;
};

}  // namespace engine

// Recorded input for headless and scripted runs: one event a line.
//
//   FRAME down X Y      pointer pressed at pixel (X, Y), origin top-left
//   FRAME move X Y      pointer moved
//   FRAME up X Y        pointer released
//   FRAME key NAME      a key press: back, enter, backspace, delete, tab, left, right, up, down,
//                       home, end, a letter a-z or a digit 0-9
//   FRAME text TEXT     text typed into the focused text field (the rest of the line)
//   FRAME right-down X Y    right pointer button pressed at pixel (X, Y)
//   FRAME right-up X Y      right pointer button released
//   FRAME tap OBJECT    press and release on the screen point where the scene's cameras show OBJECT
//   FRAME drag-world X1 Y1 Z1 X2 Y2 Z2 FRAMES
//                       a drag between two world points seen through the main camera, spread over FRAMES
// Blank lines and lines starting with '#' are ignored. Frames count from 1.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct InputEvent {
  enum class Kind { Down, Move, Up, Back, Tap, DragWorld, Key, Text, RightDown, RightUp };
  long frame = 0;
  Kind kind = Kind::Down;
  glm::vec2 pixel{0.0f};  // top-left origin, as written
  std::string object;     // Tap
  std::string text;       // Text
  int key = 0;            // Key: an engine::Key value
  glm::vec3 from{0.0f}, to{0.0f};
  int frames = 1;         // DragWorld
  int line = 0;
};

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a whole script; a bad line throws with its line number. Events come out sorted by frame,
// keeping file order within a frame.
std::vector<InputEvent> ParseInputScript(const std::string& text, const std::string& fileName = "input");

}  // namespace engine

// Drop-downs and text fields for authoring screens, drawn by the widget canvas. Game code sees only
// these components; the widget library behind them stays inside engine/ui.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {

class Camera;
class ComponentRegistry;
class Scene;

namespace ui {

// A widget's rect holds x, y of its top-left corner and its width and height, as fractions of the
// screen (y from the top); this is the same in pixels.
inline glm::vec4 PixelRect(const glm::vec4& rect, int screenWidth, int screenHeight) {
  const auto w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

// A list of options, one selected by its position. Shown while its object is active.
class Dropdown : public Component {
 public:
  std::vector<std::string> options;
  std::string caption;                  // drawn above the box
  glm::vec4 rect{0.0f, 0.0f, 0.3f, 0.05f};

  // Raised with the new position whenever the value changes, by the user or by SetValue.
  Event<int> onValueChanged;

  int value() const { return value_; }
  // Clamped to the options; raises onValueChanged when the value changes.
  void SetValue(int value);
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& more);

 private:
  int value_ = 0;
};

// One line of editable text. Shown while its object is active.
class InputField : public Component {
 public:
  std::string caption;
  glm::vec4 rect{0.0f, 0.0f, 0.3f, 0.05f};
  int characterLimit = 16;

  // Raised with the new text whenever the text changes, by typing or by SetText.
  Event<std::string> onValueChanged;

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);

 private:
  friend class WidgetCanvas;
  std::string text_;
  bool setByCode_ = false;  // a change the field being typed into must show at once
};

class ImGuiLayer;

// Runs the widgets of its scene once per frame, from the frame's pointer, keys and typed text,
// and draws them as one mesh seen by `camera` (an orthographic camera drawn last, looking at an
// empty part of the world). Its object should come first in the scene, so the widgets have
// answered before other components read the pointer.
class WidgetCanvas : public Component {
 public:
  Ref<Camera> camera;
  std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  float fontScreenFraction = 0.022f;  // font height over the screen height (at most 16:9 of the width)

  WidgetCanvas();
  ~WidgetCanvas() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // As of this frame's widget step: the pointer is over a widget (or an open list catches it).
  bool pointerOverWidget() const { return pointerOver_; }
  // A text field has the keyboard.
  bool textFieldFocused() const { return textFocused_; }

 private:
  void BuildMesh();
  std::unique_ptr<ImGuiLayer> layer_;
  GameObject* drawObject_ = nullptr;
  bool pointerOver_ = false;
  bool textFocused_ = false;
};

// The scene's canvas answers; false when the scene has none.
bool IsPointerOverWidget(const Scene& scene);
bool IsTextFieldFocused(const Scene& scene);

void RegisterWidgetComponents(ComponentRegistry& registry);

}  // namespace ui
}  // namespace engine

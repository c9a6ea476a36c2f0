// The widget library's context for one canvas: feeds it a frame of input and turns what it draws
// into triangles in screen pixels. The only header that knows the library is there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct ImGuiContext;

namespace engine {

class Input;
class Texture;

namespace ui {

// One vertex of the widgets' triangles: pixels from the top-left corner.
struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

class ImGuiLayer {
 public:
  ImGuiLayer(const std::string& fontFile, float fontPixels);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Starts a frame of the given size; the widget calls follow until EndFrame.
  void BeginFrame(const Input& input, int screenWidth, int screenHeight, float deltaTime);
  // Finishes the frame: fills `vertices` and `indices` (triangles, clipped to their clip rects).
  void EndFrame(std::vector<UiVertex>& vertices, std::vector<std::uint32_t>& indices);

  bool wantsPointer() const;
  bool wantsText() const;
  float fontPixels() const { return fontPixels_; }
  // The glyph atlas the triangles sample.
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }

  // Widget calls for the current frame; each returns true when the user changed the value.
  bool Dropdown(const std::string& id, const glm::vec4& pixelRect, const std::string& caption,
                const std::vector<std::string>& options, int& value);
  bool TextField(const std::string& id, const glm::vec4& pixelRect, const std::string& caption, std::string& text,
                 int characterLimit, bool dropEditing);

 private:
  void MakeCurrent() const;
  ImGuiContext* context_ = nullptr;
  std::shared_ptr<Texture> atlas_;
  float fontPixels_;
};

}  // namespace ui
}  // namespace engine

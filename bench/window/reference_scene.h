// The yardstick beside the game in the window benchmark: a plain program of lit low-poly boxes
// with a shadow pass, drawn straight with OpenGL, one call per box, no multisampling.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace window_bench {

class ReferenceScene {
 public:
  // Opens its own window and context; null (with the reason) without a display.
  static std::unique_ptr<ReferenceScene> Open(int width, int height, std::string& error);
  ~ReferenceScene();
  ReferenceScene(const ReferenceScene&) = delete;
  ReferenceScene& operator=(const ReferenceScene&) = delete;

  // One frame: the shadow map, the boxes, the swap; waits for the rasteriser to finish.
  void Frame();

  static constexpr int kBoxes = 286;

 private:
  ReferenceScene() = default;
  bool Build(std::string& error);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0;
  unsigned lit_ = 0, depth_ = 0, vao_ = 0, vbo_ = 0, shadowFbo_ = 0, shadowMap_ = 0;
  int frame_ = 0;
};

}  // namespace window_bench

// PNG writing with stb_image_write.
#include "engine/sdl/screenshot.h"

#include <filesystem>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

// Copies the caller's pixels into a new top-first buffer with alpha set to 255, creates the parent
// folder if need be and hands the buffer to stb_image_write.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height, bool bottomFirst) {
  // Widening before the multiplication keeps a large picture from overflowing int. A longer buffer
  // is accepted and its tail ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // An error here is not reported by itself; the write below then fails and returns false.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> rows(stride * height);
  for (int y = 0; y < height; ++y) {
    // With height 3 and bottomFirst, output row 0 reads source row 2.
    const std::uint8_t* src = &rgba[(bottomFirst ? height - 1 - y : y) * stride];
    std::uint8_t* dst = &rows[y * stride];
    for (std::size_t i = 0; i < stride; i += 4) {
      dst[i] = src[i];
      dst[i + 1] = src[i + 1];
      dst[i + 2] = src[i + 2];
      dst[i + 3] = 255;  // the window is opaque; blending leaves partial alpha behind
    }
  }
  return stbi_write_png(path.c_str(), width, height, 4, rows.data(), static_cast<int>(stride)) != 0;
}

}  // namespace engine

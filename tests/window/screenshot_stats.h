// Reading a screenshot back: pixels and the brightness of boxes in it (origin top-left).
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/resources/assets.h"

namespace window_testing {

struct Shot {
  std::shared_ptr<engine::Texture> t;
  glm::vec3 At(int x, int y) const {  // origin top-left, as written
    std::size_t i = (static_cast<std::size_t>(y) * t->width + x) * 4;
    return {t->rgba[i], t->rgba[i + 1], t->rgba[i + 2]};
  }
  // Mean and spread of the brightness in a box.
  void Stats(int x0, int y0, int x1, int y1, float& mean, float& spread) const {
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) {
        glm::vec3 c = At(x, y);
        double v = (c.r + c.g + c.b) / 3.0;
        sum += v;
        sq += v * v;
        ++n;
      }
    mean = static_cast<float>(sum / n);
    spread = static_cast<float>(std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n))));
  }
  float Mean(int x0, int y0, int x1, int y1) const {
    float m = 0, s = 0;
    Stats(x0, y0, x1, y1, m, s);
    return m;
  }
  float Spread(int x0, int y0, int x1, int y1) const {
    float m = 0, s = 0;
    Stats(x0, y0, x1, y1, m, s);
    return s;
  }
  // The first and last columns of a box holding a pixel darker than `ink`: where dark writing on a
  // light face begins and ends. {-1, -1} when the box holds none.
  std::pair<int, int> InkColumns(int x0, int y0, int x1, int y1, float ink = 110.0f) const {
    std::pair<int, int> span{-1, -1};
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) {
        const glm::vec3 c = At(x, y);
        if ((c.r + c.g + c.b) / 3.0f >= ink) continue;
        if (span.first < 0) span.first = x;
        span.second = x;
        break;
      }
    return span;
  }
  // A fingerprint of a box's pixels, to tell two writings apart.
  double Print(int x0, int y0, int x1, int y1) const {
    double s = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const glm::vec3 c = At(x, y);
        s += (c.r + c.g + c.b) * ((x * 7 + y * 13) % 31);
      }
    return s;
  }
};

// Reads back the screenshots a run wrote into a folder, by name without the extension.
class ShotFolder {
 public:
  explicit ShotFolder(const std::string& dir) {
    engine::EngineOptions o;
    o.assetsDir = dir;
    o.logToStderr = false;
    engine_ = std::make_unique<engine::Engine>(o);
  }
  Shot Load(const std::string& name) { return Shot{engine_->assets().LoadTexture(name)}; }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace window_testing

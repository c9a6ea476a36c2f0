// Backgrounds: a vertical gradient with a light motif per theme (clouds, stripes, snow, dunes and
// pyramids under a sun, confetti). Soft shapes only, so the board stays what the eye reads.
#include "tools/artgen/backgrounds.h"

#include <cmath>

namespace artgen {

namespace {

// Paints a theme's background in memory and returns it as RGBA bytes. Background fills a float
// canvas with the gradient, lets one motif chosen by the theme number blend shapes over it, and
// converts the result at the end. The motifs describe shapes as signed distance functions that
// Canvas::Shape turns into soft coverage, so later shapes lie over earlier ones. Random places and
// sizes come from one seeded generator, so changing the order or number of its calls changes the
// picture.
constexpr int kWidth = 288, kHeight = 512;

struct Canvas {
  std::vector<glm::vec3> px = std::vector<glm::vec3>(kWidth * kHeight);
  // Row 0 is the top, so y grows downwards in all the motifs.
  glm::vec3& at(int x, int y) { return px[static_cast<std::size_t>(y) * kWidth + x]; }
  // Blends a colour in with coverage from a signed distance (negative inside), softened over `soft` pixels.
  template <class Sdf>
  void Shape(glm::vec3 colour, float alpha, float soft, Sdf sdf) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // Measures from the middle of the pixel, not its corner.
        float d = sdf(x + 0.5f, y + 0.5f);
        // Coverage is one half on the outline and runs over `soft` pixels in total. With soft 2, a
        // distance of -1 gives full cover, 0 gives half and 1 gives none; alpha then scales it.
        float cover = glm::clamp(0.5f - d / soft, 0.0f, 1.0f) * alpha;
        if (cover > 0.0f) at(x, y) = glm::mix(at(x, y), colour, cover);
      }
  }
};

// A small fixed generator, so pictures never change between runs or machines.
struct Lcg {
  std::uint32_t s;
  float Next() {
    // Relies on unsigned arithmetic wrapping at 32 bits.
    s = s * 1664525u + 1013904223u;
    // The upper 24 bits divided by 2 to the 24th fit a float exactly, so the result is at least 0
    // and stays below 1.
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

void Clouds(Canvas& c, Lcg& rng) {
  for (int k = 0; k < 7; ++k) {
    // Declarators are evaluated from left to right, so the draws have a fixed order. cy falls
    // between 40 and 432, and r between 16 and 30.
    float cx = rng.Next() * kWidth, cy = 40 + rng.Next() * (kHeight - 120), r = 16 + rng.Next() * 14;
    float a = 0.22f + rng.Next() * 0.15f;
    c.Shape(glm::vec3(1.0f), a, 2.0f, [&](float x, float y) {
      // Taking the smallest distance joins the puffs into one shape, so overlaps are not blended
      // twice.
      float d = Circle(x, y, cx, cy, r);
      d = std::min(d, Circle(x, y, cx - r * 1.1f, cy + r * 0.35f, r * 0.75f));
      d = std::min(d, Circle(x, y, cx + r * 1.15f, cy + r * 0.3f, r * 0.8f));
      // The larger of two band distances makes a box, the flat base of the cloud. Its lower edge
      // is at cy + r, level with the bottom of the middle puff.
      d = std::min(d, std::max(std::abs(y - (cy + r * 0.55f)) - r * 0.45f, std::abs(x - cx) - r * 1.9f));
      return d;
    });
  }
}

void Stripes(Canvas& c) {
  c.Shape(glm::vec3(1.0f), 0.07f, 1.5f, [](float x, float y) {
    // Repeats every 48 pixels along x, and the share of y makes the stripes lean. Values of u from
    // 15 to 33 are inside, a band 18 wide.
    float u = std::fmod(x + y * 0.6f, 48.0f);
    return std::abs(u - 24.0f) - 9.0f;
  });
}

void Snow(Canvas& c, Lcg& rng) {
  for (int k = 0; k < 90; ++k) {
    float cx = rng.Next() * kWidth, cy = rng.Next() * kHeight, r = 1.0f + rng.Next() * 2.8f;
    c.Shape(glm::vec3(1.0f), 0.35f + rng.Next() * 0.4f, 1.2f, [&](float x, float y) { return Circle(x, y, cx, cy, r); });
  }
}

void Desert(Canvas& c) {
  c.Shape(glm::vec3(1.0f, 0.95f, 0.7f), 0.85f, 2.0f, [](float x, float y) { return Circle(x, y, 205, 95, 34); });
  // A glow around the sun: with soft 30 it is full up to 25 pixels from the centre and gone at 55.
  c.Shape(glm::vec3(1.0f, 0.93f, 0.6f), 0.25f, 30.0f, [](float x, float y) { return Circle(x, y, 205, 95, 40); });
  auto pyramid = [&](float cx, float base, float half, glm::vec3 col, float a) {
    c.Shape(col, a, 1.5f, [=](float x, float y) {
      float h = half * 0.8f;
      float t = (base - y) / h;  // 0 at the base, 1 at the top
      if (t > 1.0f) return (base - h) - y;
      // Inside means above the base and between the slanting sides. With half 80, the width to
      // each side is 80 at the base and 40 halfway up.
      return std::max(y - base, std::abs(x - cx) - half * (1.0f - t));
    });
  };
  pyramid(70, 430, 80, glm::vec3(0.85f, 0.5f, 0.28f), 0.55f);
  pyramid(185, 440, 60, glm::vec3(0.8f, 0.45f, 0.25f), 0.5f);
  // The distance is negative below the wave, so everything under it is filled. The crest line
  // moves between 430 and 450.
  c.Shape(glm::vec3(0.95f, 0.72f, 0.42f), 0.8f, 2.0f, [](float x, float y) {
    return (440.0f + 10.0f * std::sin(x * 0.03f)) - y;
  });
  c.Shape(glm::vec3(0.9f, 0.62f, 0.35f), 0.8f, 2.0f, [](float x, float y) {
    return (475.0f + 8.0f * std::sin(x * 0.05f + 1.3f)) - y;
  });
}

void Confetti(Canvas& c, Lcg& rng) {
  const glm::vec3 colours[] = {{1.0f, 0.85f, 0.2f}, {0.3f, 0.9f, 0.75f}, {1.0f, 0.45f, 0.7f}, {0.5f, 0.75f, 1.0f}, {1.0f, 1.0f, 1.0f}};
  for (int k = 0; k < 70; ++k) {
    float cx = rng.Next() * kWidth, cy = rng.Next() * kHeight, r = 2.0f + rng.Next() * 4.0f;
    // The colours go round in turn and take nothing from the generator, so 70 dots give 14 of
    // each.
    glm::vec3 col = colours[k % 5];
    c.Shape(col, 0.45f, 1.2f, [&](float x, float y) { return Circle(x, y, cx, cy, r); });
  }
}

}  // namespace

Picture Background(const Theme& theme) {
  Canvas c;
  glm::vec3 top(theme.backgroundTop), bottom(theme.backgroundBottom);
  for (int y = 0; y < kHeight; ++y) {
    float t = static_cast<float>(y) / (kHeight - 1);
    // Eases the gradient at both ends: t 0.25 gives about 0.16, and 0.5 stays 0.5.
    glm::vec3 col = glm::mix(top, bottom, t * t * (3 - 2 * t));
    for (int x = 0; x < kWidth; ++x) c.at(x, y) = col;
  }
  // A fresh generator for each call, seeded only by the theme number, keeps one theme's picture
  // independent of the others.
  Lcg rng{static_cast<std::uint32_t>(theme.number * 7919)};
  switch (theme.number) {
    case 1: Clouds(c, rng); break;
    case 2: Stripes(c); break;
    case 3: Snow(c, rng); break;
    case 4: Desert(c); break;
    default: Confetti(c, rng); break;
  }
  Picture p;
  p.width = kWidth;
  p.height = kHeight;
  p.rgba.reserve(c.px.size() * 4);
  for (glm::vec3 v : c.px) {
    // Clamped before scaling so the value fits a byte, then rounded: 0.5 becomes 128.
    for (int k = 0; k < 3; ++k) p.rgba.push_back(static_cast<std::uint8_t>(std::lround(glm::clamp(v[k], 0.0f, 1.0f) * 255.0f)));
    p.rgba.push_back(255);
  }
  return p;
}

}  // namespace artgen

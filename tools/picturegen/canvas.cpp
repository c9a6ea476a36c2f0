// The anti-aliased 2D canvas the menu and tutorial pictures are drawn on.
#include "tools/picturegen/canvas.h"

#include <algorithm>
#include <cmath>

// The engine links stb_image_write in; its screenshots are opaque, these pictures keep their alpha.
#include <stb_image_write.h>

namespace picturegen {

namespace {

// The distance from p to the nearest point of the segment, found by projecting p onto a-b and
// clamping to the ends. A segment of zero length would divide by zero, so t stays 0 and the
// distance is to a; a Line whose ends coincide is then a dot.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace

glm::vec4 Rgb(int r, int g, int b, int a) { return glm::vec4(r, g, b, a) / 255.0f; }

// The width is widened to size_t before the product, so the pixel count isn't computed in int.
Canvas::Canvas(int width, int height, glm::vec4 fill) : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height, fill) {}

// Source-over blending with straight (not premultiplied) alpha; coverage scales the source alpha.
// Dividing by outA keeps a clear pixel's colour out of the result: opaque red at coverage 0.5 over
// transparent white gives pure red with alpha 0.5, not pink. Pixels off the canvas are dropped
// here, so the shapes and Paste may overhang the edges.
void Canvas::Blend(int x, int y, glm::vec4 c, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0.0f) return;
  glm::vec4& d = px_[static_cast<std::size_t>(y) * w_ + x];
  const float a = c.a * coverage;
  const float outA = a + d.a * (1.0f - a);
  // Both source and target are fully clear, and the division below would be by zero.
  if (outA <= 0.0f) return;
  const glm::vec3 rgb = (glm::vec3(c) * a + glm::vec3(d) * d.a * (1.0f - a)) / outA;
  d = glm::vec4(rgb, outA);
}

// Each shape but Gradient and Paste ends up here. The box only limits which pixels are tried and
// inside decides the shape, so a box that is too large costs time while one that is too small cuts
// the shape off.
void Canvas::Fill(glm::vec2 mn, glm::vec2 mx, const std::function<bool(glm::vec2)>& inside, glm::vec4 colour) {
  const int x0 = std::max(0, static_cast<int>(std::floor(mn.x))), y0 = std::max(0, static_cast<int>(std::floor(mn.y)));
  const int x1 = std::min(w_, static_cast<int>(std::ceil(mx.x)) + 1), y1 = std::min(h_, static_cast<int>(std::ceil(mx.y)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on both axes; 8 hits of 16
      // blend at half strength.
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (inside({x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f})) ++hits;
      Blend(x, y, colour, hits / 16.0f);
    }
}

void Canvas::Circle(glm::vec2 c, float r, glm::vec4 colour) {
  Fill(c - r, c + r, [&](glm::vec2 p) { return glm::length(p - c) <= r; }, colour);
}

// The band is centred on r: r = 24 and t = 14 cover distances 17 to 31.
void Canvas::Ring(glm::vec2 c, float r, float t, glm::vec4 colour) {
  Fill(c - r - t, c + r + t, [&](glm::vec2 p) { return std::abs(glm::length(p - c) - r) <= t * 0.5f; }, colour);
}

void Canvas::RoundRect(glm::vec2 mn, glm::vec2 mx, float radius, glm::vec4 colour) {
  Fill(mn, mx,
       [&](glm::vec2 p) {
         // q is the nearest point of the rectangle shrunk by radius. Along the sides it is at most
         // radius away, and only the corners are rounded off.
         const glm::vec2 q = glm::clamp(p, mn + radius, mx - radius);
         return p.x >= mn.x && p.y >= mn.y && p.x <= mx.x && p.y <= mx.y && glm::length(p - q) <= radius;
       },
       colour);
}

// The ends are round caps that reach half the width beyond a and b.
void Canvas::Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour) {
  Fill(glm::min(a, b) - width, glm::max(a, b) + width, [&](glm::vec2 p) { return SegmentDistance(p, a, b) <= width * 0.5f; },
       colour);
}

// The ends are cut along the radius, without the round caps of Line.
void Canvas::Arc(glm::vec2 c, float r, float a0, float a1, float width, glm::vec4 colour) {
  Fill(c - r - width, c + r + width,
       [&](glm::vec2 p) {
         const glm::vec2 d = p - c;
         if (std::abs(glm::length(d) - r) > width * 0.5f) return false;
         // atan2 gives -pi to pi, so whole turns are added until the angle is at least a0. With a0
         // = pi and a1 = 1.5 pi, straight up on screen is -pi/2, becomes 1.5 pi and counts as
         // inside.
         float a = std::atan2(d.y, d.x);
         while (a < a0) a += 6.2831853f;
         return a <= a1;
       },
       colour);
}

// Even-odd rule: each edge crossed by a ray from p towards +x flips the result. An edge counts
// only if its ends lie on different sides of p.y, which also keeps horizontal edges out of the
// division. With no points the box stays inverted and nothing is drawn.
void Canvas::Polygon(const std::vector<glm::vec2>& pts, glm::vec4 colour) {
  glm::vec2 mn(1e9f), mx(-1e9f);
  for (glm::vec2 p : pts) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  Fill(mn, mx,
       [&](glm::vec2 p) {
         bool in = false;
         for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
           if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
               p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
             in = !in;
         return in;
       },
       colour);
}

// a and b must differ, since their difference is normalized. The shaft stops 2.6 widths before b
// and the head starts 3.38 widths before it, so the shaft's round cap is hidden inside the head
// and the tip stays sharp.
void Canvas::Arrow(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour) {
  const glm::vec2 dir = glm::normalize(b - a), side(-dir.y, dir.x);
  const float head = 2.6f * width;
  Line(a, b - dir * head, width, colour);
  const glm::vec2 back = b - dir * head * 1.3f;
  Polygon({b, back + side * head, back - side * head}, colour);
}

void Canvas::Star(glm::vec2 c, float outer, float inner, glm::vec4 colour) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up, as y grows downwards, and steps 36 degrees; even points are tips, odd
    // ones notches.
    const float a = -1.5707963f + i * 3.14159265f / 5.0f;
    const float r = i % 2 ? inner : outer;
    pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  Polygon(pts, colour);
}

// Overwrites the pixels, alpha included, instead of blending, so it has to come before any shape.
// The last row is exactly bottom, and max keeps a canvas one row high from dividing by zero.
void Canvas::Gradient(glm::vec4 top, glm::vec4 bottom) {
  for (int y = 0; y < h_; ++y) {
    const glm::vec4 c = top + (bottom - top) * (static_cast<float>(y) / std::max(1, h_ - 1));
    for (int x = 0; x < w_; ++x) px_[static_cast<std::size_t>(y) * w_ + x] = c;
  }
}

void Canvas::Paste(const Canvas& o, int x, int y) {
  for (int j = 0; j < o.h_; ++j)
    for (int i = 0; i < o.w_; ++i) {
      const glm::vec4 c = o.px_[static_cast<std::size_t>(j) * o.w_ + i];
      // The source alpha goes in as coverage, so clear pixels of the other canvas leave this one
      // as it was.
      Blend(x + i, y + j, glm::vec4(glm::vec3(c), 1.0f), c.a);
    }
}

// The folder must exist already. Channels are clamped and rounded to bytes, and rows go out top
// first.
bool Canvas::WritePng(const std::string& path) const {
  std::vector<std::uint8_t> out(px_.size() * 4);
  for (std::size_t i = 0; i < px_.size(); ++i)
    for (int k = 0; k < 4; ++k)
      out[i * 4 + k] = static_cast<std::uint8_t>(std::lround(std::clamp(px_[i][k], 0.0f, 1.0f) * 255.0f));
  return stbi_write_png(path.c_str(), w_, h_, 4, out.data(), w_ * 4) != 0;
}

}  // namespace picturegen

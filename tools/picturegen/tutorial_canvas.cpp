// The painter's shapes: each is a signed distance, blended in over a soft one-pixel edge.
#include "tools/picturegen/tutorial_canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace {

// Paints shapes into a float RGBA buffer by testing the centre of each pixel against a signed
// distance. The shape methods only build a distance function and hand it to Fill, which alone
// writes pixels; Arrow and Dashed go through Line and Triangle. Fill scans the whole canvas for
// each shape, and later shapes are blended over earlier ones, so call order is paint order. Bytes
// converts the finished buffer to 8 bits.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  // Clamping t gives round ends. The 1e-6 floor avoids dividing by zero, so a zero-length segment
  // acts as a point.
  const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

TutorialCanvas::TutorialCanvas(int width, int height, glm::vec4 background)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height, background) {}

void TutorialCanvas::Fill(const std::function<float(glm::vec2)>& distance, glm::vec4 colour) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const float d = distance({x + 0.5f, y + 0.5f});
      // At d = -0.5 or less cover is full, at 0 it is half, at 0.5 it is gone.
      const float cover = glm::clamp(0.5f - d, 0.0f, 1.0f) * colour.a;
      if (cover <= 0.0f) continue;
      glm::vec4& p = px_[static_cast<std::size_t>(y) * w_ + x];
      p = glm::vec4(glm::mix(glm::vec3(p), glm::vec3(colour), cover), std::max(p.a, cover));
    }
}

void TutorialCanvas::RoundRect(glm::vec2 c, glm::vec2 size, float r, glm::vec4 colour) {
  // The box shrinks by r on each side and the distance takes r off again, which rounds the
  // corners: 100 x 40 with r = 10 gives half = (40, 10).
  const glm::vec2 half = size * 0.5f - glm::vec2(r);
  Fill([=](glm::vec2 p) {
    const glm::vec2 q = glm::abs(p - c) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  }, colour);
}

void TutorialCanvas::Circle(glm::vec2 c, float r, glm::vec4 colour) {
  Fill([=](glm::vec2 p) { return glm::length(p - c) - r; }, colour);
}

void TutorialCanvas::Ring(glm::vec2 c, float r, float t, glm::vec4 colour) {
  Fill([=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - 0.5f * t; }, colour);
}

void TutorialCanvas::Line(glm::vec2 a, glm::vec2 b, float t, glm::vec4 colour) {
  Fill([=](glm::vec2 p) { return SegmentDistance(p, a, b) - 0.5f * t; }, colour);
}

void TutorialCanvas::Arc(glm::vec2 c, float r, float a0, float a1, float t, glm::vec4 colour) {
  // Screen y grows downwards: counter-clockwise on screen is a negative mathematical angle.
  Fill([=](glm::vec2 p) {
    const glm::vec2 d = p - c;
    // atan2 gives -pi to pi, so whole turns are added until a reaches a0: for an arc from 3 to 4,
    // -2.8 becomes about 3.48 and counts as inside.
    float a = std::atan2(-d.y, d.x);
    while (a < a0) a += glm::two_pi<float>();
    if (a <= a1) return std::abs(glm::length(d) - r) - 0.5f * t;
    // Outside the sweep the nearer end point decides, which gives round ends.
    const glm::vec2 e0 = c + r * glm::vec2(std::cos(a0), -std::sin(a0));
    const glm::vec2 e1 = c + r * glm::vec2(std::cos(a1), -std::sin(a1));
    return std::min(glm::length(p - e0), glm::length(p - e1)) - 0.5f * t;
  }, colour);
}

void TutorialCanvas::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
  // The sign lets the corners come in either order.
  const float winding = Cross(b - a, c - a) < 0.0f ? -1.0f : 1.0f;
  Fill([=](glm::vec2 p) {
    const bool inside = winding * Cross(b - a, p - a) >= 0.0f && winding * Cross(c - b, p - b) >= 0.0f &&
                        winding * Cross(a - c, p - c) >= 0.0f;
    const float edge = std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
    return inside ? -edge : edge;
  }, colour);
}

void TutorialCanvas::Arrow(glm::vec2 a, glm::vec2 b, float t, glm::vec4 colour) {
  const glm::vec2 dir = glm::normalize(b - a);
  const glm::vec2 side(-dir.y, dir.x);
  const float head = 2.6f * t;
  // The shaft stops inside the head: with t = 10 it ends 26 pixels before b, while the head's base
  // lies 33.8 behind b.
  Line(a, b - dir * head, t, colour);
  Triangle(b, b - dir * head * 1.3f + side * head, b - dir * head * 1.3f - side * head, colour);
}

void TutorialCanvas::Dashed(glm::vec2 a, glm::vec2 b, float t, float dash, glm::vec4 colour) {
  const float len = glm::length(b - a);
  const glm::vec2 dir = (b - a) / std::max(len, 1e-6f);
  // Dash and gap are equally long, so dash must be positive for s to advance. A length of 45 with
  // dash 10 gives 0-10, 20-30 and 40-45.
  for (float s = 0.0f; s < len; s += 2.0f * dash) Line(a + dir * s, a + dir * std::min(s + dash, len), t, colour);
}

std::vector<std::uint8_t> TutorialCanvas::Bytes() const {
  std::vector<std::uint8_t> out(px_.size() * 4);
  for (std::size_t i = 0; i < px_.size(); ++i)
    for (int c = 0; c < 4; ++c)
      out[i * 4 + c] = static_cast<std::uint8_t>(std::lround(glm::clamp(px_[i][c], 0.0f, 1.0f) * 255.0f));
  return out;
}

// TutorialCanvas: a small anti-aliased 2-D painter for the procedural pictures (shapes by signed distance).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

class TutorialCanvas {
 public:
  TutorialCanvas(int width, int height, glm::vec4 background);
  int width() const { return w_; }
  int height() const { return h_; }

  // Paints colour where the signed distance (pixels, negative inside) says so, with a one-pixel soft edge.
  void Fill(const std::function<float(glm::vec2)>& distance, glm::vec4 colour);

  void RoundRect(glm::vec2 centre, glm::vec2 size, float radius, glm::vec4 colour);
  void Circle(glm::vec2 centre, float radius, glm::vec4 colour);
  void Ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour);
  void Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 colour);
  // An arc from angle a0 to a1 (radians, counter-clockwise on screen, 0 along +x).
  void Arc(glm::vec2 centre, float radius, float a0, float a1, float thickness, glm::vec4 colour);
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour);
  // A line ending in an arrow head at b.
  void Arrow(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 colour);
  void Dashed(glm::vec2 a, glm::vec2 b, float thickness, float dash, glm::vec4 colour);

  std::vector<std::uint8_t> Bytes() const;

 private:
  int w_, h_;
  std::vector<glm::vec4> px_;
};

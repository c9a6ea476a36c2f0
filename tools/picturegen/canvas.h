// A small anti-aliased 2D canvas: shapes are filled by coverage (4 x 4 samples a pixel) and
// blended over what is there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace picturegen {

class Canvas {
 public:
  // Untouched pixels are transparent white, so filtered edges never darken.
  Canvas(int width, int height, glm::vec4 fill = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));

  int width() const { return w_; }
  int height() const { return h_; }

  // Coordinates are pixels with the origin top-left; colours are 0..1 with alpha.
  void Circle(glm::vec2 c, float r, glm::vec4 colour);
  void Ring(glm::vec2 c, float r, float thickness, glm::vec4 colour);
  void RoundRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 colour);
  void Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour);
  // An arc of a circle from angle a0 to a1 (radians, 0 along +x, clockwise on screen).
  void Arc(glm::vec2 c, float r, float a0, float a1, float width, glm::vec4 colour);
  void Star(glm::vec2 c, float outer, float inner, glm::vec4 colour);
  void Polygon(const std::vector<glm::vec2>& points, glm::vec4 colour);
  // A line of the given width ending in an arrow head at b.
  void Arrow(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour);
  // Any shape given by an inside test over the pixel rectangle [min, max).
  void Fill(glm::vec2 min, glm::vec2 max, const std::function<bool(glm::vec2)>& inside, glm::vec4 colour);
  // Vertical gradient over the whole canvas.
  void Gradient(glm::vec4 top, glm::vec4 bottom);

  // Copies another canvas in at (x, y).
  void Paste(const Canvas& other, int x, int y);
  bool WritePng(const std::string& path) const;

 private:
  void Blend(int x, int y, glm::vec4 colour, float coverage);
  int w_, h_;
  std::vector<glm::vec4> px_;
};

glm::vec4 Rgb(int r, int g, int b, int a = 255);

}  // namespace picturegen

// The piece meshes. Cars face +x with their wheels on z = +0.53 (the surface, seen from a car
// riding 0.12 behind the ball plane); the hand's fingertip is 1 unit above and 0.4 left of its
// pivot, so a half turn and a doubled scale put the tip 2 units below and 0.8 right of it.
#include "board/art_pieces.h"

#include <functional>
#include <map>

#include "board/art_metrics.h"
#include "board/art_shapes.h"
#include "board/mesh_sweep.h"

namespace art {

namespace {

using engine::Mesh;
using Build = std::function<void(Mesh&, float)>;

constexpr float kWheelBottom = Surface - CarDepth;  // 0.53

void CarBody(Mesh& m, float g) {
  Rounded(m, {0, 0, 0.13f}, glm::vec3(2.2f, 1.12f, 0.44f) + 2 * g, 0.17f + g);
  Rounded(m, {-0.16f, 0, -0.17f}, glm::vec3(0.95f, 0.92f, 0.34f) + 2 * g, 0.15f + g);
}
void CarGlass(Mesh& m, float) {
  Rounded(m, {0.38f, 0, -0.09f}, {0.34f, 0.88f, 0.3f}, 0.1f);
  Rounded(m, {-0.7f, 0, -0.08f}, {0.26f, 0.86f, 0.28f}, 0.1f);
}
void CarWheels(Mesh& m, float) {
  auto wheel = engine::Meshes::Cylinder(0.27f, 0.24f, 20);  // along y: the axle
  for (float x : {-0.68f, 0.68f})
    for (float y : {-0.5f, 0.5f}) {
      glm::mat4 t(1.0f);
      t[3] = glm::vec4(x, y, kWheelBottom - 0.27f, 1.0f);
      m.Append(*wheel, t);
    }
}
void CarLights(Mesh& m, float) {
  for (float y : {-0.36f, 0.36f}) Rounded(m, {1.08f, y, 0.02f}, {0.1f, 0.26f, 0.16f}, 0.04f);
}
void CarTailLights(Mesh& m, float) {
  for (float y : {-0.38f, 0.38f}) Rounded(m, {-1.09f, y, 0.04f}, {0.08f, 0.24f, 0.12f}, 0.03f);
}
void CarStripes(Mesh& m, float) {
  Rounded(m, {0.74f, 0, -0.1f}, {0.66f, 0.2f, 0.04f}, 0.015f);
  Rounded(m, {-0.16f, 0, -0.345f}, {0.7f, 0.2f, 0.04f}, 0.015f);
}
// The roof badge and the shape on it that tells the car's colour without the colour.
constexpr glm::vec2 kRoof{-0.16f, 0.0f};
void CarBadge(Mesh& m, float) { Disc(m, kRoof, 0.42f, -0.39f, -0.33f, 20); }
Build CarMark(ColorTileType c) {
  return [c](Mesh& m, float) { ColourShape(m, c, kRoof, 0.27f, -0.42f, -0.38f); };
}

void Glove(Mesh& m, float g) {
  float z = g * 1.6f;  // an outline sits behind the glove
  auto cap = [&](glm::vec2 a, glm::vec2 b, float r) { Capsule(m, {a, z}, {b, z}, r + g, 16); };
  cap({-0.4f, -0.1f}, {-0.4f, 0.78f}, 0.22f);                                      // pointing finger
  Rounded(m, {0.08f, -0.6f, z}, glm::vec3(1.3f, 1.15f, 0.44f) + 2 * g, 0.36f + g);  // palm
  cap({0.02f, -0.2f}, {0.02f, -0.02f}, 0.2f);                                       // curled fingers
  cap({0.34f, -0.26f}, {0.34f, -0.1f}, 0.2f);
  cap({0.63f, -0.34f}, {0.63f, -0.2f}, 0.18f);
  cap({-0.6f, -0.72f}, {-0.86f, -0.32f}, 0.19f);                                    // thumb
}
void Cuff(Mesh& m, float g) { Rounded(m, {0.08f, -1.38f, g * 1.6f}, glm::vec3(1.42f, 0.46f, 0.5f) + 2 * g, 0.16f + g); }

void GoBadge(Mesh& m, float) { Star(m, {0, 0}, 18, 2.35f, 2.0f, -0.1f, 0.1f); }
void GoDisc(Mesh& m, float) { Disc(m, {0, 0}, 1.82f, -0.18f, 0.0f, 48); }

void FrameTray(Mesh& m, float) {
  const float h = FrameSize * 0.5f, rim = 0.55f;
  Rounded(m, {0, -0.3f, 0}, {FrameSize, 0.6f, FrameSize}, 0.25f);
  for (float s : {-1.0f, 1.0f}) {
    Rounded(m, {s * (h - rim * 0.5f), 0.2f, 0}, {rim, 0.4f, FrameSize}, 0.18f);
    Rounded(m, {0, 0.2f, s * (h - rim * 0.5f)}, {FrameSize, 0.4f, rim}, 0.18f);
  }
}

const std::map<std::string, Build>& Library() {
  static const std::map<std::string, Build> pieces = {
      {"car.body", CarBody},       {"car.glass", CarGlass},   {"car.wheels", CarWheels},
      {"car.lights", CarLights},   {"car.taillights", CarTailLights}, {"car.stripes", CarStripes},
      {"car.badge", CarBadge},     {"car.mark.red", CarMark(ColorTileType::Red)},
      {"car.mark.blue", CarMark(ColorTileType::Blue)}, {"car.mark.yellow", CarMark(ColorTileType::Yellow)},
      {"hand.glove", Glove},       {"hand.cuff", Cuff},       {"go.badge", GoBadge},
      {"go.disc", GoDisc},         {"frame.tray", FrameTray},
  };
  return pieces;
}

}  // namespace

std::shared_ptr<engine::Mesh> PieceMesh(const std::string& name, float inflate) {
  auto it = Library().find(name);
  if (it == Library().end()) return nullptr;
  auto m = std::make_shared<Mesh>();
  m->name = name;
  it->second(*m, inflate);
  return m;
}

const std::vector<std::string>& PieceNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [k, v] : Library()) n.push_back(k);
    return n;
  }();
  return names;
}

}  // namespace art

// The preview scene: every tile of every theme on its theme's background, with its pieces.
#include <cmath>

#include "board/art_metrics.h"
#include "board/art_pieces.h"
#include "tools/artgen/templates.h"

namespace artgen {

namespace {

// Lays the themes out as bands stacked downwards from y 0, each with a background quad, a label, a
// grid of tiles and a row of pieces. Tiles and pieces are placed by template name only, so these
// names must match the ones TileTemplate's callers and PieceTemplates and SceneTemplates use. The
// camera is built last because its height depends on how far the bands reached.
constexpr int kColumns = 12;
// Leaves a gap of half a unit between neighbouring tiles.
constexpr float kPitch = art::CellSize + 0.5f;

// Rotation and scale are written only when they differ from the defaults.
Json Placed(const std::string& name, const std::string& templ, glm::vec3 p, glm::vec3 rotation = glm::vec3(0.0f),
            float scale = 1.0f) {
  Json o{{"name", name}, {"template", templ}, {"position", Vec(p)}};
  if (rotation != glm::vec3(0.0f)) o["rotation"] = Vec(rotation);
  if (scale != 1.0f) o["scale"] = scale;
  return o;
}

Json Label(const std::string& name, const std::string& text, glm::vec3 p) {
  return Json{{"name", name},
              {"position", Vec(p)},
              {"components", Json::array({Json{{"type", "SdfText"},
                                                {"text", text},
                                                {"fontSize", 2.4},
                                                {"faceColor", "#FFFFFF"},
                                                {"outlineColor", "#1E2433"},
                                                {"outlineWidth", 0.2},
                                                {"alignment", 4},
                                                {"rectSize", Json::array({40, 3})}}})}};
}

}  // namespace

Json PreviewScene(const std::vector<Theme>& themes) {
  Json objects = Json::array();
  float top = 0.0f;
  const float width = kColumns * kPitch;
  for (const Theme& t : themes) {
    // Rounds up: 24 codes need 2 rows, 25 need 3.
    int rows = static_cast<int>((t.codes.size() + kColumns - 1) / kColumns);
    float height = (rows + 1) * kPitch + 4.0f;  // tiles, a row of pieces, the label
    // Tiles are placed by their centres with the first column at x 0, so the grid starts half a
    // pitch to the left and its middle moves by the same amount. Depth 6 puts the quad behind the
    // tiles, seen from the camera at -60.
    glm::vec3 centre(width * 0.5f - kPitch * 0.5f, top - height * 0.5f + kPitch * 0.5f, 6.0f);
    // Materials writes no background for theme 3, so it borrows the one of theme 2.
    int bg = t.number == 3 ? 2 : t.number;
    objects.push_back(Json{{"name", t.name + " background"},
                           {"position", Vec(centre)},
                           {"components", Json::array({Json{{"type", "MeshFilter"},
                                                            {"mesh", Json{{"shape", "quad"}, {"size", Vec({width + 2, height, 1})}}}},
                                                       Json{{"type", "MeshRenderer"},
                                                            {"materials", Json::array({"Themes/" + std::to_string(bg) + "/GameBackground"})}}})}});
    objects.push_back(Label(t.name + " label", t.name, {centre.x, top - 1.6f, -1.0f}));
    // The label takes the top 4 units; the first row is centred half a pitch below them.
    float y0 = top - 4.0f - kPitch * 0.5f;
    for (std::size_t i = 0; i < t.codes.size(); ++i) {
      int code = static_cast<int>(t.codes[i]);
      // Tile 14 goes to column 2 of row 1, both counted from 0.
      glm::vec3 p((i % kColumns) * kPitch, y0 - (i / kColumns) * kPitch, 0.0f);
      objects.push_back(Placed(t.name + " " + std::to_string(code), "tiles/" + t.name + "/" + std::to_string(code), p));
    }
    // The pieces, on a row of their own.
    float py = y0 - rows * kPitch;
    float x = 0.0f;
    if (t.number == 2) {
      const char* cars[] = {"cars/CarRed", "cars/CarBlue", "cars/CarYellow"};
      for (const char* c : cars) {
        objects.push_back(Placed(t.name + " " + c, c, {x, py, art::CarDepth}));
        x += 3.0f;
      }
    } else if (t.number == 5) {
      for (std::size_t g = 0; g < GumballColours().size(); ++g) {
        // The first gumball colour has no suffix in its template name, as in PieceTemplates.
        std::string name = g == 0 ? "balls/Gumball" : std::string("balls/Gumball") + GumballColours()[g].name;
        objects.push_back(Placed(t.name + " " + name, name, {x, py, 0.0f}));
        x += 1.8f;
      }
    } else {
      objects.push_back(Placed(t.name + " ball", t.ball, {x, py, 0.0f}));
      x += 2.0f;
    }
    // x now stands past the last ball or car, so these three follow whatever came before: seven
    // gumballs leave it at 12.6 and the frame at 16.6.
    objects.push_back(Placed(t.name + " frame", "scene/TileBox", {x + 4.0f, py, 1.4f}, {-90, 0, 0}, 1.0f));
    // Placed takes a single scale, so the frame's uneven one is set on the object just pushed.
    // Nothing may be pushed in between.
    objects.back()["scale"] = Vec({art::FrameScalePerCell, 1.0f, art::FrameScalePerCell});
    objects.push_back(Placed(t.name + " hand", "scene/HintHand", {x + 9.0f, py, -2.5f}));
    objects.push_back(Placed(t.name + " go", "scene/GoSign", {x + 15.0f, py, -0.5f}, glm::vec3(0.0f), 0.9f));
    top -= height + 1.0f;
  }
  // With a total of 100 the camera sits at y -50 with a half height of 51, and so shows y from 1
  // down to -101. Only the height is fitted; the visible width follows from the picture's
  // proportions.
  float total = -top;
  Json camera{{"name", "Main Camera"},
              {"position", Vec({width * 0.5f - kPitch * 0.5f, -total * 0.5f, -60.0f})},
              {"components", Json::array({Json{{"type", "Camera"},
                                               {"orthographic", true},
                                               {"orthographicSize", total * 0.5f + 1.0f},
                                               {"isMain", true},
                                               {"backgroundColor", "#1E2433"}}})}};
  Json light{{"name", "Sun"},
             {"rotation", Vec({32, 22, 0})},
             {"components", Json::array({Json{{"type", "Light"}, {"intensity", 0.62}, {"ambient", "#8A8A94"}}})}};
  // Both go to the front, the camera last, so the list starts with camera, light and then the
  // themes.
  objects.insert(objects.begin(), light);
  objects.insert(objects.begin(), camera);
  return Json{{"objects", objects}};
}

}  // namespace artgen

// Text components: the plain 3D text mesh and the signed-distance-field text.
// Layout and glyph meshes are built by the text system; in headless runs the fields still hold.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/render/mesh.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The index range of a text mesh drawn from one atlas page (the text's material index).
struct TextSubMesh {
  int page = 0;
  int firstIndex = 0, indexCount = 0;
};

// A plain 3D text: text, font, size and colour.
class TextMesh : public Component {
 public:
  std::string text;
  std::string font = "SohomaExtrabold_SDF";
  float characterSize = 1.0f;  // world units per em
  float fontSize = 1.0f;
  glm::vec4 color{1.0f};
  TextAlignment anchor = TextAlignment::Center;
  float lineSpacing = 1.0f;

  // The glyph mesh, rebuilt when a field changed since the last call (local units, em =
  // characterSize x fontSize, the anchor at the origin).
  Mesh& mesh();
  void ForceMeshUpdate();

  // Set by the text system.
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  std::vector<TextSubMesh> subMeshes_;
  std::string laidOutKey_, keyNow_;  // the key of the last layout, and room to write today's
};

// Per-glyph facts of a laid-out SDF text.
struct GlyphInfo {
  char32_t character = 0;
  bool isVisible = false;
  int vertexIndex = 0;    // first of its four vertices in the mesh
  int materialIndex = 0;
  float baseLine = 0.0f;  // local y of the glyph's baseline
  glm::vec3 bottomLeft{0.0f}, topRight{0.0f};
};

class SdfText : public Component {
 public:
  std::string text;
  std::string font = "SohomaExtrabold_SDF";
  float fontSize = 1.0f;  // world units per em
  glm::vec4 faceColor{1.0f};
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth = 0.0f;  // 0..1
  bool underlay = false;
  glm::vec4 underlayColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 underlayOffset{0.0f};
  float underlayDilate = 0.0f;
  float underlaySoftness = 0.0f;
  TextAlignment alignment = TextAlignment::Center;
  glm::vec2 rectSize{10.0f, 2.0f};  // the text box, in local units, centred on the object
  bool enableAutoSizing = false;
  float fontSizeMin = 0.1f;
  float fontSizeMax = 10.0f;
  bool wordWrapping = false;

  // Size chosen by auto-sizing at the last layout (fontSize when auto-sizing is off).
  float fontSizeFitted() const { return fittedSize_; }
  // Lays the text out now and rebuilds its mesh (also done lazily when fields change).
  void ForceMeshUpdate();
  const std::vector<GlyphInfo>& glyphs();
  // The glyph mesh; edit vertices then call UpdateVertexData to show them without a rebuild.
  // GlyphInfo::vertexIndex indexes mesh().vertices (one vertex array for every atlas page).
  Mesh& mesh();
  void UpdateVertexData();
  // Rebuilds only when a layout field changed since the last build (what glyphs() and mesh() do).
  void EnsureLayout();

  // Set by the text system.
  float fittedSize_ = 1.0f;
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  std::vector<GlyphInfo> glyphs_;
  std::vector<TextSubMesh> subMeshes_;
  std::string laidOutKey_, keyNow_;  // the key of the last layout, and room to write today's
};

}  // namespace engine

// Curved title text: regenerates the flat glyph mesh, then moves and turns each glyph quad.
#include "localisation/curved_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace quenza {

namespace {

// Rises to 2 at a quarter and three quarters of the width, 0 at both ends and the middle.
engine::AnimationCurve DefaultCurve() {
  // Key times run from 0 to 1 because RefreshCurve evaluates the curve at a glyph's fraction of
  // the width.
  return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                 {0.25f, 2.0f, 0.0f, 0.0f},
                                 {0.5f, 0.0f, 0.0f, 0.0f},
                                 {0.75f, 2.0f, 0.0f, 0.0f},
                                 {1.0f, 0.0f, 0.0f, 0.0f}});
}

}  // namespace

CurvedText::CurvedText() : VertexCurve(DefaultCurve()) {}

// Stays null when the object has no SdfText; RefreshCurve then does nothing.
void CurvedText::Awake() { m_TextComponent = GetComponent<engine::SdfText>(); }

void CurvedText::Start() { RefreshCurve(); }

// Measures the flat mesh, then moves each visible glyph to the origin, turns it, lifts it and puts
// it back. Starting from a rebuilt mesh keeps repeated calls from bending the text twice.
void CurvedText::RefreshCurve() {
  if (!m_TextComponent) return;
  // The second sample of a glyph near the right edge can fall just past time 1, where clamping
  // holds the end value.
  VertexCurve.preWrapMode = engine::WrapMode::Clamp;
  VertexCurve.postWrapMode = engine::WrapMode::Clamp;

  m_TextComponent->ForceMeshUpdate();
  const std::vector<engine::GlyphInfo>& glyphs = m_TextComponent->glyphs();
  engine::Mesh& mesh = m_TextComponent->mesh();
  std::vector<glm::vec3>& vertices = mesh.vertices;

  float minX = 0.0f, maxX = 0.0f;
  if (!vertices.empty()) {
    minX = std::numeric_limits<float>::max();
    maxX = std::numeric_limits<float>::lowest();
    for (const glm::vec3& v : vertices) {
      minX = std::min(minX, v.x);
      maxX = std::max(maxX, v.x);
    }
  }
  const float width = maxX - minX;
  // Grows faster than the width: 10 gives about 45, 20 about 140.
  CurveScale = std::pow(width, 1.65f);

  // A text without width has nothing to bend (and no position across it to evaluate).
  if (width > 0.0f) {
    for (const engine::GlyphInfo& g : glyphs) {
      if (!g.isVisible) continue;
      const std::size_t first = static_cast<std::size_t>(g.vertexIndex);
      if (first + 4 > vertices.size()) continue;
      glm::vec3* quad = &vertices[first];
      // The pivot lies on the baseline rather than at the quad's own centre, so tall and low
      // letters turn about the same line.
      const glm::vec3 mid((quad[0].x + quad[2].x) * 0.5f, g.baseLine, 0.0f);
      for (int k = 0; k < 4; ++k) quad[k] -= mid;

      const float t0 = (mid.x - minX) / width;
      const float y0 = VertexCurve.Evaluate(t0) * CurveScale;
      // A second sample slightly further right gives the slope as a finite difference.
      const float t1 = t0 + 0.0001f;
      const float y1 = VertexCurve.Evaluate(t1) * CurveScale;
      const glm::vec3 tangent = glm::vec3(minX + width * t1, y1, 0.0f) - glm::vec3(mid.x, y0, 0.0f);
      const glm::vec3 dir = glm::normalize(tangent);
      // The clamp matters because rounding can push the dot product past 1, where acos gives NaN.
      // The factor turns radians into degrees.
      float angle = std::acos(std::clamp(glm::dot(glm::vec3(1.0f, 0.0f, 0.0f), dir), -1.0f, 1.0f)) * 57.29578f;
      // acos gives no direction, so a falling curve is recognised by the cross product: 10 degrees
      // down becomes 350. A flat stretch gives 360, which is no turn.
      if (glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), tangent).z <= 0.0f) angle = 360.0f - angle;

      // The rotation is multiplied on the right, so a vertex is turned about the pivot first and
      // lifted afterwards.
      glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, y0, 0.0f));
      m = glm::rotate(m, glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f));
      // Every glyph is lowered by the same amount, 1.7 units at a CurveScale of 100.
      const glm::vec3 back(mid.x, mid.y - 0.017f * CurveScale, 0.0f);
      for (int k = 0; k < 4; ++k) quad[k] = glm::vec3(m * glm::vec4(quad[k], 1.0f)) + back;
    }
  }
  m_TextComponent->UpdateVertexData();
}

void RegisterCurvedText(engine::ComponentRegistry& registry) {
  registry.Register<CurvedText>("CurvedText")
      .Field("VertexCurve", &CurvedText::VertexCurve)
      .Field("CurveScale", &CurvedText::CurveScale);
}

}  // namespace quenza

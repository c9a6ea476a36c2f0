// Whether a laid-out text stays inside its box: for the tests that every text fits in every language.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/text.h"
#include "engine/text/fonts.h"

namespace testing_support {

// Lays the text out and expects its glyphs inside its box (`what` names it in a failure).
inline void ExpectFitsItsBox(engine::SdfText& t, const std::string& what) {
  t.ForceMeshUpdate();
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const engine::GlyphInfo& g : t.glyphs()) {
    if (!g.isVisible) continue;
    minX = std::min(minX, g.bottomLeft.x);
    maxX = std::max(maxX, g.topRight.x);
    minY = std::min(minY, g.bottomLeft.y);
    maxY = std::max(maxY, g.topRight.y);
  }
  if (maxX < minX) return;
  // Glyph quads carry the distance field's margin round the ink on both sides.
  const float margin = 2.5f * engine::FontLibrary::Shared().spreadEm() * t.fontSizeFitted() + 1e-3f;
  EXPECT_LE(maxX - minX, t.rectSize.x + margin) << what << ": " << t.text;
  EXPECT_LE(maxY - minY, t.rectSize.y + margin) << what << ": " << t.text;
}

}  // namespace testing_support

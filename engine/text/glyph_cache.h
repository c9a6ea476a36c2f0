// Distance-field glyph cells rendered once (at build time) and read back at start instead of
// rendered again. A cache that does not match the fonts, or is damaged, is not used.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/font_face.h"

namespace engine {

// What every cell of a cache was rendered with; a cache made with anything else is not used.
struct GlyphCacheSettings {
  int pixelSize = 0, spread = 0, freetypeVersion = 0;
};

struct CachedGlyph {
  FaceSource face;
  unsigned glyphIndex = 0;
  SdfBitmap bitmap;
};

class GlyphCache {
 public:
  // Reads the cache's index; null (with the reason) when the file is missing, made with other
  // settings or damaged. Cells of a face whose file has changed since are left out.
  static std::unique_ptr<GlyphCache> Open(const std::string& path, const GlyphCacheSettings& settings,
                                          std::string& problem);
  // Writes the cells (through a temporary file, so a reader never sees half a cache).
  static bool Write(const std::string& path, const GlyphCacheSettings& settings, const std::vector<CachedGlyph>& cells,
                    std::string& problem);

  // The cell, read from the file; false when the cache lacks it. A cell whose pixels do not
  // match their checksum marks the whole cache damaged, and nothing more is read from it.
  bool Find(const FaceSource& face, unsigned glyphIndex, SdfBitmap& out);
  bool damaged() const { return damaged_; }
  std::size_t size() const { return cells_.size(); }

 private:
  struct Cell {
    int width = 0, height = 0, left = 0, top = 0;
    std::uint64_t offset = 0;
    std::uint32_t checksum = 0;
  };
  std::ifstream file_;
  std::unordered_map<std::string, Cell> cells_;  // by face file, face index and glyph
  bool damaged_ = false;
};

}  // namespace engine

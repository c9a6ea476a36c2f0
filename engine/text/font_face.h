// One FreeType face at the atlas pixel size: glyph lookup, metrics and SDF rendering.
// Internal to the text system; nothing outside engine/text includes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct FaceSource {
  std::string file;
  int index = 0;  // face within a collection (.ttc)
};

// Outline box of a glyph in whole pixels at the atlas size, y up from the baseline.
struct GlyphBox {
  float advance = 0.0f;  // pixels
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool empty() const { return xMax <= xMin || yMax <= yMin; }
};

// A rendered distance field: rows top first, placed so that its top-left pixel sits at
// (left, top) in pixel space, y up.
struct SdfBitmap {
  int width = 0, height = 0, left = 0, top = 0;
  std::vector<std::uint8_t> pixels;
};

class FreeTypeLibrary;
}  // namespace engine

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

class FontFace {
 public:
  // Opens the face; check ok() (a missing or unreadable file leaves the face empty).
  FontFace(FreeTypeLibrary& library, FaceSource source, int pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool ok() const { return face_ != nullptr; }
  const FaceSource& source() const { return source_; }
  unsigned GlyphIndex(char32_t c) const;  // 0 when the face lacks it
  GlyphBox Box(unsigned glyphIndex) const;
  // FreeType's SDF rendering of one glyph; false when FreeType refuses it.
  bool RenderSdf(unsigned glyphIndex, SdfBitmap& out) const;
  float ascender() const { return ascender_; }  // pixels
  float descender() const { return descender_; }
  float lineHeight() const { return lineHeight_; }

 private:
  FT_FaceRec_* face_ = nullptr;  // released in the destructor
  FaceSource source_;
  float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
};

// An FT_Library with the SDF spread set. One per thread that renders.
class FreeTypeLibrary {
 public:
  explicit FreeTypeLibrary(int spread);
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
  FT_LibraryRec_* handle() const { return library_; }
  // major * 10000 + minor * 100 + patch; 0 without a library.
  int version() const;

 private:
  FT_LibraryRec_* library_ = nullptr;
};

}  // namespace engine

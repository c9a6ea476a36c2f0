// FreeType faces: metrics for layout and signed-distance-field rendering for the atlas.
#include "engine/text/font_face.h"

#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

namespace engine {

// If FreeType fails to start, library_ stays null, and a FontFace built on it then reports ok() as
// false. The spread is set on both distance-field renderers: "sdf" works from outlines and "bsdf"
// from bitmaps, which is the one RenderSdf ends up using.
FreeTypeLibrary::FreeTypeLibrary(int spread) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return;
  library_ = lib;
  FT_Property_Set(lib, "sdf", "spread", &spread);
  FT_Property_Set(lib, "bsdf", "spread", &spread);
}

// Every FontFace opened on this library must be gone first: FT_Done_FreeType also discards the
// faces it still owns, so a later FT_Done_Face would free one twice.
FreeTypeLibrary::~FreeTypeLibrary() {
  if (library_) FT_Done_FreeType(library_);
}

int FreeTypeLibrary::version() const {
  if (!library_) return 0;
  FT_Int major = 0, minor = 0, patch = 0;
  FT_Library_Version(library_, &major, &minor, &patch);
  return major * 10000 + minor * 100 + patch;
}

// Any failure leaves face_ null and the metrics at zero. A face that opens but refuses the size is
// released at once, since the destructor only knows face_.
FontFace::FontFace(FreeTypeLibrary& library, FaceSource source, int pixelSize) : source_(std::move(source)) {
  if (!library.handle()) return;
  FT_Face f = nullptr;
  if (FT_New_Face(library.handle(), source_.file.c_str(), source_.index, &f) != 0) return;
  if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    FT_Done_Face(f);
    return;
  }
  face_ = f;
  // FreeType gives these sizes in 26.6 fixed point, 64 units to a pixel, so 2880 becomes 45.0.
  ascender_ = static_cast<float>(f->size->metrics.ascender) / 64.0f;
  descender_ = static_cast<float>(f->size->metrics.descender) / 64.0f;
  lineHeight_ = static_cast<float>(f->size->metrics.height) / 64.0f;
}

FontFace::~FontFace() {
  if (face_) FT_Done_Face(face_);
}

unsigned FontFace::GlyphIndex(char32_t c) const {
  return face_ ? FT_Get_Char_Index(face_, static_cast<FT_ULong>(c)) : 0;
}

GlyphBox FontFace::Box(unsigned glyphIndex) const {
  GlyphBox b;
  // Box and RenderSdf load with the same flags, so the cell reserved from this box matches the
  // shape rendered later.
  if (!face_ || FT_Load_Glyph(face_, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return b;
  const FT_GlyphSlot g = face_->glyph;
  b.advance = static_cast<float>(g->advance.x) / 64.0f;
  // A glyph without points, such as a space, keeps its advance but leaves the box empty, so no
  // atlas cell is reserved for it.
  if (g->format == FT_GLYPH_FORMAT_OUTLINE && g->outline.n_points > 0) {
    FT_BBox box;
    FT_Outline_Get_CBox(&g->outline, &box);
    // Edges are rounded outwards so that no part of the outline is cut off: -70 units gives -2
    // pixels and 650 units gives 11.
    b.xMin = static_cast<int>(std::floor(box.xMin / 64.0));
    b.yMin = static_cast<int>(std::floor(box.yMin / 64.0));
    b.xMax = static_cast<int>(std::ceil(box.xMax / 64.0));
    b.yMax = static_cast<int>(std::ceil(box.yMax / 64.0));
  }
  return b;
}

bool FontFace::RenderSdf(unsigned glyphIndex, SdfBitmap& out) const {
  if (!face_ || FT_Load_Glyph(face_, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot g = face_->glyph;
  // Coverage first, then FreeType's bitmap-to-distance pass: same result as the outline pass at
  // this size and about twice as fast.
  if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0) return false;
  if (FT_Render_Glyph(g, FT_RENDER_MODE_SDF) != 0) return false;
  const FT_Bitmap& bm = g->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = g->bitmap_left;
  out.top = g->bitmap_top;
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (int row = 0; row < out.height; ++row) {
    // With a negative pitch the bottom row comes first in memory, so the top row is read from the
    // end of the buffer. Copying row by row also drops padding bytes.
    const unsigned char* src = bm.buffer + (bm.pitch >= 0 ? row * bm.pitch : (out.height - 1 - row) * -bm.pitch);
    std::memcpy(&out.pixels[static_cast<std::size_t>(row) * out.width], src, static_cast<std::size_t>(out.width));
  }
  return true;
}

}  // namespace engine

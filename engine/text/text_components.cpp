// The text components' layout members: SdfText and TextMesh build their glyph meshes here.
#include <cstdio>

#include "engine/render/text.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// Lays text out lazily: the fields a layout depends on are written into a string key, and an
// accessor lays out again only when that key differs from the one saved by the last layout.
// ForceMeshUpdate does the work for both components and saves the key at its end. A new field that
// affects layout must join the key, or changing it would leave the old mesh in place.
void AppendNum(std::string& k, float v) {
  char buf[32];
  // Six significant digits: 24 and 24.00001 give the same key and cause no new layout.
  std::snprintf(buf, sizeof buf, "%.6g|", static_cast<double>(v));
  k += buf;
}

}  // namespace

// What a layout depends on, written into k (whose room is kept: texts are checked every frame).
static void SdfTextLayoutKey(const SdfText& t, std::string& k) {
  k.clear();
  k += t.font;
  k += '|';
  for (float v : {t.fontSize, static_cast<float>(t.alignment), t.rectSize.x, t.rectSize.y}) AppendNum(k, v);
  k += t.enableAutoSizing ? "A" : "a";
  AppendNum(k, t.fontSizeMin);
  AppendNum(k, t.fontSizeMax);
  k += t.wordWrapping ? "W|" : "w|";
  // The text comes last because it may itself contain the separator.
  k += t.text;
}

void SdfText::ForceMeshUpdate() {
  Font& f = FontLibrary::Shared().Get(font);
  const std::u32string chars = DecodeUtf8(text);
  TextLayoutSettings s;
  s.text = chars;
  s.alignment = alignment;
  s.box = rectSize;
  s.wrap = wordWrapping;
  // Fitting measures with the other settings, so alignment, box and wrapping must be set before
  // this.
  s.size = enableAutoSizing ? FitTextSize(f, s, fontSizeMin, fontSizeMax) : fontSize;
  fittedSize_ = s.size;
  TextLayoutResult r = LayOutText(f, s, *mesh_);
  glyphs_ = std::move(r.glyphs);
  subMeshes_ = std::move(r.subMeshes);
  SdfTextLayoutKey(*this, laidOutKey_);
}

void SdfText::EnsureLayout() {
  SdfTextLayoutKey(*this, keyNow_);
  // A saved key always holds separators, so an empty one means no layout has been made yet.
  if (laidOutKey_.empty() || laidOutKey_ != keyNow_) ForceMeshUpdate();
}

const std::vector<GlyphInfo>& SdfText::glyphs() {
  EnsureLayout();
  return glyphs_;
}

Mesh& SdfText::mesh() {
  EnsureLayout();
  return *mesh_;
}

// Announces vertices edited in place without laying out again; the edits last until the next
// layout rebuilds the mesh.
void SdfText::UpdateVertexData() { mesh_->Changed(); }

static void TextMeshKey(const TextMesh& t, std::string& k) {
  k.clear();
  k += t.font;
  k += '|';
  for (float v : {t.characterSize, t.fontSize, static_cast<float>(t.anchor), t.lineSpacing}) AppendNum(k, v);
  k += t.text;
}

void TextMesh::ForceMeshUpdate() {
  Font& f = FontLibrary::Shared().Get(font);
  const std::u32string chars = DecodeUtf8(text);
  TextLayoutSettings s;
  s.text = chars;
  s.alignment = anchor;
  // A characterSize of 0.1 with a fontSize of 24 lays out at 2.4.
  s.size = characterSize * fontSize;
  s.lineSpacing = lineSpacing;
  TextLayoutResult r = LayOutText(f, s, *mesh_);
  subMeshes_ = std::move(r.subMeshes);
  TextMeshKey(*this, laidOutKey_);
}

Mesh& TextMesh::mesh() {
  TextMeshKey(*this, keyNow_);
  if (laidOutKey_.empty() || laidOutKey_ != keyNow_) ForceMeshUpdate();
  return *mesh_;
}

}  // namespace engine

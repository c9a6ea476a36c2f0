// The text components' layout members: SdfText and TextMesh build their glyph meshes here.
#include <cstdio>

#include "engine/render/text.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g|", static_cast<double>(v));
  return buf;
}

}  // namespace

static std::string SdfTextLayoutKey(const SdfText& t) {
  std::string k = t.font + '|' + Num(t.fontSize) + Num(static_cast<float>(t.alignment)) + Num(t.rectSize.x) +
                  Num(t.rectSize.y) + (t.enableAutoSizing ? "A" : "a") + Num(t.fontSizeMin) + Num(t.fontSizeMax) +
                  (t.wordWrapping ? "W|" : "w|");
  k += t.text;
  return k;
}

void SdfText::ForceMeshUpdate() {
  Font& f = FontLibrary::Shared().Get(font);
  const std::u32string chars = DecodeUtf8(text);
  TextLayoutSettings s;
  s.text = chars;
  s.alignment = alignment;
  s.box = rectSize;
  s.wrap = wordWrapping;
  s.size = enableAutoSizing ? FitTextSize(f, s, fontSizeMin, fontSizeMax) : fontSize;
  fittedSize_ = s.size;
  TextLayoutResult r = LayOutText(f, s, *mesh_);
  glyphs_ = std::move(r.glyphs);
  subMeshes_ = std::move(r.subMeshes);
  laidOutKey_ = SdfTextLayoutKey(*this);
}

void SdfText::EnsureLayout() {
  if (laidOutKey_.empty() || laidOutKey_ != SdfTextLayoutKey(*this)) ForceMeshUpdate();
}

const std::vector<GlyphInfo>& SdfText::glyphs() {
  EnsureLayout();
  return glyphs_;
}

Mesh& SdfText::mesh() {
  EnsureLayout();
  return *mesh_;
}

void SdfText::UpdateVertexData() { mesh_->Changed(); }

static std::string TextMeshKey(const TextMesh& t) {
  return t.font + '|' + Num(t.characterSize) + Num(t.fontSize) + Num(static_cast<float>(t.anchor)) +
         Num(t.lineSpacing) + t.text;
}

void TextMesh::ForceMeshUpdate() {
  Font& f = FontLibrary::Shared().Get(font);
  const std::u32string chars = DecodeUtf8(text);
  TextLayoutSettings s;
  s.text = chars;
  s.alignment = anchor;
  s.size = characterSize * fontSize;
  s.lineSpacing = lineSpacing;
  TextLayoutResult r = LayOutText(f, s, *mesh_);
  subMeshes_ = std::move(r.subMeshes);
  laidOutKey_ = TextMeshKey(*this);
}

Mesh& TextMesh::mesh() {
  if (laidOutKey_.empty() || laidOutKey_ != TextMeshKey(*this)) ForceMeshUpdate();
  return *mesh_;
}

}  // namespace engine

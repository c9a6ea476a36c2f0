// Text layout: line breaking, alignment and quad generation.
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/fonts.h"

namespace engine {

namespace {

// Turns text into positioned glyph quads in two stages. BreakLines works in em units, cutting the
// text into lines of pen positions, and Lay scales these by the text size, aligns them around the
// origin and fills the glyph records and, if given one, the mesh. LayOutText and MeasureText share
// Lay, so a measured size matches what is drawn. FitTextSize measures repeatedly to find a size
// that fits the box.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }
// A space a line may break at: every space but the no-break one (French puts it before ! ? :).
bool IsBreakSpace(char32_t c) { return IsSpace(c) && c != 0xA0; }

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// Characters a line may not start with (closing marks, small kana, the long-vowel mark) and
// may not end with (opening marks), so a break never strands them.
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．・：；？！ー〜～ゝゞヽヾ々ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ」』）］｝〕〉》】〙〗’”!?,.:;)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"「『（［｛〔〈《【〘〖‘“([{";
  return kOpening.find(c) != std::u32string_view::npos;
}
// Whether a line may end after a and the next one start with b.
bool CanBreakBetween(char32_t a, char32_t b) {
  // The no-break space is tested first, so it holds even when an ordinary space stands before it.
  if (b == 0xA0) return false;
  if (IsBreakSpace(a)) return true;
  // One character of a script without spaces is enough: "a語" may break, "ab" may not, and "語。" is
  // refused by the next test.
  if (!BreaksAnywhere(a) && !BreaksAnywhere(b)) return false;
  return !NoBreakBefore(b) && !NoBreakAfter(a);
}

// Line breaks are placed too, so their glyph records also get a position.
struct Placed {
  std::size_t index;  // into the text
  float x;            // pen position in em, from the line start
};

struct Line {
  std::vector<Placed> chars;
  float width = 0.0f;  // em, trailing spaces excluded
  bool wrapped = false;  // begun by a soft break (not by a newline or the text's start)
};

// A wrapped last line holding one character of a script without spaces looks broken: it takes the
// previous line's last breakable part along, when that still fits.
void AvoidLoneLastCharacter(std::vector<Line>& lines, const TextLayoutSettings& s, Font& font, float limit) {
  if (lines.size() < 2 || !lines.back().wrapped) return;
  Line& last = lines.back();
  Line& prev = lines[lines.size() - 2];
  std::size_t visible = 0;
  for (const Placed& p : last.chars) visible += IsSpace(s.text[p.index]) ? 0 : 1;
  // The previous line needs two characters so that it keeps at least one after giving some away.
  if (visible != 1 || prev.chars.size() < 2) return;
  const char32_t lone = s.text[last.chars.front().index];
  if (!BreaksAnywhere(lone) && !NoBreakBefore(lone)) return;
  // Starts at the pair formed by the last two characters and walks back, so the shortest possible
  // part moves.
  for (std::size_t k = prev.chars.size() - 1; k-- > 0;) {
    if (!CanBreakBetween(s.text[prev.chars[k].index], s.text[prev.chars[k + 1].index])) continue;
    std::vector<Placed> moved(prev.chars.begin() + static_cast<std::ptrdiff_t>(k + 1), prev.chars.end());
    // Both parts get new pen positions, because the moved part now begins the line.
    float pen = 0.0f;
    std::vector<Placed> rebuilt;
    for (const Placed& p : moved) {
      rebuilt.push_back({p.index, pen});
      pen += font.Glyph(s.text[p.index]).advance;
    }
    for (const Placed& p : last.chars) {
      rebuilt.push_back({p.index, pen});
      pen += font.Glyph(s.text[p.index]).advance;
    }
    // Giving up leaves both lines untouched; an earlier break would only move more. With a limit
    // of 10 em and glyphs 1 em wide, lines of 10 and 1 characters become 9 and 2.
    if (pen > limit + 1e-4f) return;
    prev.chars.resize(k + 1);
    last.chars = std::move(rebuilt);
    return;
  }
}

// Even empty text yields one line. Each character is placed at once, and a line that overflows is
// split afterwards at its last allowed break.
std::vector<Line> BreakLines(Font& font, const TextLayoutSettings& s) {
  std::vector<Line> lines(1);
  // A box 240 wide at size 24 gives 10 em. A size of zero gives a limit of 0, which turns wrapping
  // off below.
  const float limit = s.size > 0.0f ? s.box.x / s.size : 0.0f;  // em
  float pen = 0.0f;
  // Takes the furthest right edge instead of adding up advances: inner spaces count through the
  // positions of later characters, trailing ones not at all.
  auto lineWidth = [&](const Line& line) {
    float w = 0.0f;
    for (const Placed& p : line.chars) {
      char32_t c = s.text[p.index];
      if (IsSpace(c)) continue;
      w = std::max(w, p.x + font.Glyph(c).advance);
    }
    return w;
  };
  for (std::size_t i = 0; i < s.text.size(); ++i) {
    const char32_t c = s.text[i];
    if (c == U'\n') {
      lines.back().chars.push_back({i, pen});
      lines.emplace_back();
      pen = 0.0f;
      continue;
    }
    if (c == U'\r') {
      lines.back().chars.push_back({i, pen});
      continue;
    }
    // A tab is four spaces wide wherever it stands; there are no tab stops.
    const float advance = c == U'\t' ? font.Glyph(U' ').advance * 4 : font.Glyph(c).advance;
    Line& line = lines.back();
    // Breakable spaces may hang past the limit, so a new line does not begin with one. The small
    // tolerance absorbs rounding, and the test for an empty line lets a character wider than the
    // box stay on its own line.
    if (s.wrap && limit > 0.0f && !IsBreakSpace(c) && pen + advance > limit + 1e-4f && !line.chars.empty()) {
      // Break at the last opportunity on this line: after a space, or around a CJK character.
      std::size_t cut = line.chars.size();
      bool found = false;
      for (std::size_t k = line.chars.size(); k-- > 0;) {
        const char32_t ck = s.text[line.chars[k].index];
        if (IsBreakSpace(ck)) {
          cut = k + 1;
          found = true;
          break;
        }
        // For the last character on the line, the neighbour is c, which is not placed yet.
        const char32_t next = k + 1 < line.chars.size() ? s.text[line.chars[k + 1].index] : c;
        if (CanBreakBetween(ck, next)) {
          cut = k + 1;
          found = true;
          break;
        }
      }
      if (!found) cut = line.chars.size();  // one long word: break before this character
      Line rest;
      rest.wrapped = true;
      // With 1 em glyphs and a limit of 7, the g of "ab cdefg" overflows at pen 7. The cut falls
      // after the space at 3, c to f move to 0 to 3, and the pen drops to 4 for g.
      const float shift = cut < line.chars.size() ? line.chars[cut].x : pen;
      for (std::size_t k = cut; k < line.chars.size(); ++k) rest.chars.push_back({line.chars[k].index, line.chars[k].x - shift});
      // Must come before the push_back, which may reallocate lines and leave the reference line
      // dangling.
      line.chars.resize(cut);
      pen -= shift;
      lines.push_back(std::move(rest));
    }
    lines.back().chars.push_back({i, pen});
    pen += advance;
  }
  if (s.wrap && limit > 0.0f) AvoidLoneLastCharacter(lines, s, font, limit);
  // Widths are measured last because the step above can move characters between lines.
  for (Line& line : lines) line.width = lineWidth(line);
  return lines;
}

TextLayoutResult Lay(Font& font, const TextLayoutSettings& s, Mesh* mesh) {
  TextLayoutResult r;
  std::vector<Line> lines = BreakLines(font, s);
  const float size = s.size;
  const float lineAdvance = font.lineHeight() * size * s.lineSpacing;
  const int n = static_cast<int>(lines.size());
  r.lineCount = n;
  // With ascender 0.8, descender -0.2, size 10 and a line advance of 12, three lines are 10 + 24 =
  // 34 high.
  r.height = (font.ascender() - font.descender()) * size + (n - 1) * lineAdvance;
  for (const Line& l : lines) r.width = std::max(r.width, l.width * size);

  const int a = static_cast<int>(s.alignment);
  // An alignment value of 5 gives column 2 and row 1: right, middle.
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  const int row = a / 3;     // 0 top, 1 middle, 2 bottom
  float firstBaseline;
  // The box is centred on the origin with y up. The bottom case sets the last baseline first and
  // climbs n - 1 lines to the first one.
  if (row == 0)
    firstBaseline = s.box.y * 0.5f - font.ascender() * size;
  else if (row == 1)
    firstBaseline = r.height * 0.5f - font.ascender() * size;
  else
    firstBaseline = -s.box.y * 0.5f - font.descender() * size + (n - 1) * lineAdvance;

  // Indices are gathered by atlas page so that each page becomes one unbroken run, drawn as one
  // sub-mesh.
  std::vector<std::vector<std::uint32_t>> pageIndices;
  if (mesh) {
    mesh->vertices.clear();
    mesh->normals.clear();
    mesh->uv.clear();
    mesh->colors.clear();
    mesh->indices.clear();
  }
  r.glyphs.resize(s.text.size());
  int vertexCount = 0;
  for (int li = 0; li < n; ++li) {
    const Line& line = lines[static_cast<std::size_t>(li)];
    const float w = line.width * size;
    const float x0 = column == 0 ? -s.box.x * 0.5f : column == 1 ? -w * 0.5f : s.box.x * 0.5f - w;
    const float baseline = firstBaseline - li * lineAdvance;
    for (const Placed& p : line.chars) {
      const char32_t c = s.text[p.index];
      GlyphInfo& info = r.glyphs[p.index];
      info.character = c;
      info.baseLine = baseline;
      // Characters that draw nothing also get a value here, the start of the next visible quad, so
      // isVisible must be checked before using it.
      info.vertexIndex = vertexCount;
      const float penX = x0 + p.x * size;
      info.bottomLeft = info.topRight = glm::vec3(penX, baseline, 0.0f);
      if (c == U'\n' || c == U'\r' || IsSpace(c)) continue;
      const TextGlyph& g = font.Glyph(c);
      if (!g.drawable) continue;
      info.isVisible = true;
      info.materialIndex = g.page;
      info.bottomLeft = glm::vec3(penX + g.min.x * size, baseline + g.min.y * size, 0.0f);
      info.topRight = glm::vec3(penX + g.max.x * size, baseline + g.max.y * size, 0.0f);
      // Counted before the mesh test, so measuring gives the same vertex numbers as a real layout.
      vertexCount += 4;
      if (!mesh) continue;
      const glm::vec3 bl = info.bottomLeft, tr = info.topRight;
      // Corners run bottom-left, top-left, top-right, bottom-right, and the uv list must keep that
      // order. The second quad is indexed 4, 5, 6, 6, 7, 4.
      mesh->vertices.insert(mesh->vertices.end(), {bl, {bl.x, tr.y, 0.0f}, tr, {tr.x, bl.y, 0.0f}});
      mesh->uv.insert(mesh->uv.end(), {g.uvMin, {g.uvMin.x, g.uvMax.y}, g.uvMax, {g.uvMax.x, g.uvMin.y}});
      for (int k = 0; k < 4; ++k) {
        mesh->normals.emplace_back(0.0f, 0.0f, -1.0f);
        mesh->colors.emplace_back(1.0f);
      }
      if (pageIndices.size() <= static_cast<std::size_t>(g.page)) pageIndices.resize(static_cast<std::size_t>(g.page) + 1);
      const auto v = static_cast<std::uint32_t>(info.vertexIndex);
      pageIndices[static_cast<std::size_t>(g.page)].insert(pageIndices[static_cast<std::size_t>(g.page)].end(),
                                                            {v, v + 1, v + 2, v + 2, v + 3, v});
    }
  }
  if (mesh) {
    for (std::size_t page = 0; page < pageIndices.size(); ++page) {
      if (pageIndices[page].empty()) continue;
      TextSubMesh sub;
      sub.page = static_cast<int>(page);
      // Read before the insert, while the index count is still this page's start.
      sub.firstIndex = static_cast<int>(mesh->indices.size());
      sub.indexCount = static_cast<int>(pageIndices[page].size());
      mesh->indices.insert(mesh->indices.end(), pageIndices[page].begin(), pageIndices[page].end());
      r.subMeshes.push_back(sub);
    }
    mesh->Changed();
  }
  return r;
}

}  // namespace

TextLayoutResult LayOutText(Font& font, const TextLayoutSettings& settings, Mesh& mesh) { return Lay(font, settings, &mesh); }

TextLayoutResult MeasureText(Font& font, const TextLayoutSettings& settings) { return Lay(font, settings, nullptr); }

// The settings are taken by value, so trying sizes does not alter the caller's. If even the
// smallest size overflows, it is returned anyway.
float FitTextSize(Font& font, TextLayoutSettings s, float minSize, float maxSize) {
  if (maxSize < minSize) std::swap(minSize, maxSize);
  auto fits = [&](float size) {
    s.size = size;
    TextLayoutResult r = MeasureText(font, s);
    return r.width <= s.box.x + 1e-4f && r.height <= s.box.y + 1e-4f;
  };
  if (fits(maxSize)) return maxSize;
  if (!fits(minSize)) return minSize;
  float lo = minSize, hi = maxSize;
  // lo has always been seen to fit, so the result fits. Sixteen halvings narrow a range of 64 to
  // about 0.001.
  for (int i = 0; i < 16; ++i) {
    float mid = 0.5f * (lo + hi);
    (fits(mid) ? lo : hi) = mid;
  }
  return lo;
}

}  // namespace engine

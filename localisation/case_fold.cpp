// Simple case folding for Latin, Greek and Cyrillic letters and the fullwidth Latin forms that
// CJK text may carry; the scripts without case (Han, kana, Hangul) fold to themselves.
#include "localisation/case_fold.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "localisation/utf8.h"

namespace {

// Every code point of [first, last] maps to itself plus delta; with stride 2 only first,
// first + 2, ... do (the alternating upper/lower pairs).
struct FoldRange {
  char32_t first, last;
  // Signed, because some folds go down: U+0178 minus 121 is U+00FF.
  std::int32_t delta;
  // With stride 2 and delta 1, U+0100 becomes U+0101, while U+0101 lies at an odd distance from
  // first and stays as it is.
  std::uint8_t stride;
};

// FoldCase searches this table by halves, so a new range must go in at its sorted place and the
// array size must grow with it. A size set too large would leave zero-filled ranges at the end,
// which Sorted() rejects.
constexpr std::array<FoldRange, 43> kFolds = {{
    {0x0041, 0x005A, 32, 1},     {0x00B5, 0x00B5, 775, 1},    {0x00C0, 0x00D6, 32, 1},
    {0x00D8, 0x00DE, 32, 1},     {0x0100, 0x012E, 1, 2},      {0x0132, 0x0136, 1, 2},
    {0x0139, 0x0147, 1, 2},      {0x014A, 0x0176, 1, 2},      {0x0178, 0x0178, -121, 1},
    {0x0179, 0x017D, 1, 2},      {0x017F, 0x017F, -268, 1},   {0x01CD, 0x01DB, 1, 2},
    {0x01DE, 0x01EE, 1, 2},      {0x01F8, 0x021E, 1, 2},      {0x0222, 0x0232, 1, 2},
    {0x0246, 0x024E, 1, 2},      {0x0345, 0x0345, 116, 1},    {0x0386, 0x0386, 38, 1},
    {0x0388, 0x038A, 37, 1},     {0x038C, 0x038C, 64, 1},     {0x038E, 0x038F, 63, 1},
    {0x0391, 0x03A1, 32, 1},     {0x03A3, 0x03AB, 32, 1},     {0x03C2, 0x03C2, 1, 1},
    {0x03D8, 0x03EE, 1, 2},      {0x0400, 0x040F, 80, 1},     {0x0410, 0x042F, 32, 1},
    {0x0460, 0x0480, 1, 2},      {0x048A, 0x04BE, 1, 2},      {0x04C0, 0x04C0, 15, 1},
    {0x04C1, 0x04CD, 1, 2},      {0x04D0, 0x04FE, 1, 2},      {0x0500, 0x052E, 1, 2},
    {0x1E00, 0x1E94, 1, 2},      {0x1E9B, 0x1E9B, -58, 1},    {0x1E9E, 0x1E9E, -7615, 1},
    {0x1EA0, 0x1EFE, 1, 2},      {0x2126, 0x2126, -7517, 1},  {0x212A, 0x212A, -8383, 1},
    {0x212B, 0x212B, -8262, 1},  {0x2160, 0x216F, 16, 1},     {0x24B6, 0x24CF, 26, 1},
    {0xFF21, 0xFF3A, 32, 1},
}};

// Touching ends count as an overlap, because last is inclusive.
constexpr bool Sorted() {
  for (std::size_t i = 1; i < kFolds.size(); ++i)
    if (kFolds[i - 1].last >= kFolds[i].first) return false;
  return true;
}
static_assert(Sorted(), "fold ranges must be sorted and disjoint");

}  // namespace

char32_t FoldCase(char32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
  // Finds the first range that starts after cp, so the range before it is the only candidate. For
  // U+00C5 that is U+00C0 to U+00D6, and adding 32 gives U+00E5.
  const auto it = std::upper_bound(kFolds.begin(), kFolds.end(), cp,
                                   [](char32_t c, const FoldRange& r) { return c < r.first; });
  if (it == kFolds.begin()) return cp;
  const FoldRange& r = *(it - 1);
  // Leaves alone the gaps between ranges, such as U+00D7, and the lower-case halves of alternating
  // pairs.
  if (cp > r.last || (cp - r.first) % r.stride != 0) return cp;
  return static_cast<char32_t>(static_cast<std::int32_t>(cp) + r.delta);
}

std::string FoldCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // NextCodePoint advances pos. The result can differ from the input in byte length: U+212A takes
  // three bytes and folds to the single byte 'k'.
  for (std::size_t pos = 0; pos < text.size();) AppendUtf8(out, FoldCase(NextCodePoint(text, pos)));
  return out;
}

char32_t UpperCase(char32_t cp) {
  if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 32 : cp;
  for (const FoldRange& r : kFolds) {
    // Signs and old forms that fold onto a letter (micro, long s, capital sharp s, the ohm and
    // kelvin signs) are not that letter's capital.
    if (r.first == 0x00B5 || r.first == 0x017F || r.first == 0x0345 || r.first == 0x1E9B || r.first == 0x1E9E ||
        (r.first >= 0x2126 && r.first <= 0x212B) || r.first == 0x03C2)
      continue;
    const std::int32_t upper = static_cast<std::int32_t>(cp) - r.delta;
    if (upper < static_cast<std::int32_t>(r.first) || upper > static_cast<std::int32_t>(r.last)) continue;
    if ((static_cast<char32_t>(upper) - r.first) % r.stride != 0) continue;
    return static_cast<char32_t>(upper);
  }
  return cp;
}

std::string UpperCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) AppendUtf8(out, UpperCase(NextCodePoint(text, pos)));
  return out;
}

// Walks both texts in step without building folded copies. Byte lengths are not compared up front,
// because texts of different lengths can still be equal.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[j]);
    if (ca < 0x80 && cb < 0x80) {  // the common case: plain ASCII
      if (FoldCase(ca) != FoldCase(cb)) return false;
      ++i, ++j;
      continue;
    }
    // Also taken when only one side is ASCII, so that U+212A matches "k".
    if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
  }
  // Both texts must end together: "ab" against "abc" stops with j at 2 and is unequal.
  return i == a.size() && j == b.size();
}

// Texts that EqualsIgnoringCase calls equal must hash alike, or unordered containers would miss
// them; hence folded code points are mixed in, not raw bytes.
std::size_t HashIgnoringCase(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a over the folded code points
  for (std::size_t pos = 0; pos < text.size();) {
    const auto c = static_cast<unsigned char>(text[pos]);
    char32_t cp;
    if (c < 0x80) {
      cp = c >= 'A' && c <= 'Z' ? c + 32u : c;
      ++pos;
    } else {
      cp = FoldCase(NextCodePoint(text, pos));
    }
    h = (h ^ cp) * 0x100000001b3ull;
  }
  return static_cast<std::size_t>(h);
}

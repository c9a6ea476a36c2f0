// Strict UTF-8: overlong forms, surrogates and values past U+10FFFF are invalid.
#include "localisation/utf8.h"

namespace {

// Decodes, encodes and repairs UTF-8 on top of one strict decoder. DecodeCodePoint advances the
// caller's position on success and on failure alike, so a loop over it always ends. ValidUtf8
// walks a text that way, copying good sequences and encoding the replacement character for bad
// ones.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  char32_t cp;
  DecodeCodePoint(text, pos, cp);
  return cp;
}

bool DecodeCodePoint(std::string_view text, std::size_t& pos, char32_t& out) {
  const auto invalid = [&] {
    // One byte is consumed however long the lead byte said the sequence was, so the bytes E2 41
    // read as U+FFFD and then 'A'.
    ++pos;
    out = kReplacementCharacter;
    return false;
  };
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    out = lead;
    return true;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return invalid();
  }
  // Checked before the loop so that a sequence cut off at the end never reads past the text.
  if (pos + length > text.size()) return invalid();
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(c)) return invalid();
    value = (value << 6) | (c & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte form must
  // reach.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return invalid();
  pos += length;
  out = value;
  return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Values UTF-8 cannot carry are swapped first, so the branches below write only valid sequences.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC takes this branch and becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string ValidUtf8(std::string_view text, bool* hadInvalid) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    char32_t cp;
    if (DecodeCodePoint(text, pos, cp)) {
      out.append(text.substr(start, pos - start));
    } else {
      // The flag is only ever raised, so the caller must start it at false; one flag can then
      // cover several texts.
      if (hadInvalid) *hadInvalid = true;
      AppendUtf8(out, cp);
    }
  }
  return out;
}

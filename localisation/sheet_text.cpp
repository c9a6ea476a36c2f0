// Sheet text helpers; the literal writer is what keeps sheet cells from ever becoming code.
#include "localisation/sheet_text.h"

#include <cstdio>

#include "localisation/utf8.h"

namespace {

// Trims and unquotes sheet cells, decodes the escapes typed in them, and writes text out as C++
// literals. The trimming and quote helpers return views into the caller's text, which must outlive
// them, while the decoder and the literal writer build new strings.
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
  std::size_t begin = std::string_view::npos, end = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (!IsWhiteSpace(NextCodePoint(text, pos))) {
      if (begin == std::string_view::npos) begin = start;
      // The end moves past each character that is not white space, so inner spaces survive: for a
      // space, "a b" and a space, begin is 1 and end is 4, which gives "a b".
      end = pos;
    }
  }
  return begin == std::string_view::npos ? std::string_view() : text.substr(begin, end - begin);
}

std::string_view StripDoubleQuotes(std::string_view text) {
  while (!text.empty() && text.front() == '"') text.remove_prefix(1);
  while (!text.empty() && text.back() == '"') text.remove_suffix(1);
  return text;
}

// Trimming comes first so that the quotes are at the ends when they are stripped; spaces inside
// the quotes are kept.
std::string_view TrimAndUnquote(std::string_view text) { return StripDoubleQuotes(TrimWhiteSpace(text)); }

std::string DecodeSheetEscapes(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const char c = cell[i];
    // A backslash as the last character has nothing to escape and is kept as text.
    if (c != '\\' || i + 1 >= cell.size()) {
      out += c;
      continue;
    }
    const char next = cell[i + 1];
    switch (next) {
      case 'n': out += '\n'; ++i; continue;
      case 'r': out += '\r'; ++i; continue;
      case 't': out += '\t'; ++i; continue;
      case '"': out += '"'; ++i; continue;
      case '\'': out += '\''; ++i; continue;
      case '\\': out += '\\'; ++i; continue;
      case 'u': {
        // The whole escape takes six characters. A break here leaves only the switch and reaches
        // the line that keeps the backslash, whereas continue goes on to the next character of the
        // cell.
        if (i + 6 > cell.size()) break;
        char32_t value = 0;
        bool ok = true;
        for (std::size_t k = 2; k < 6 && ok; ++k) {
          const int h = HexValue(cell[i + k]);
          ok = h >= 0;
          value = value * 16 + static_cast<char32_t>(ok ? h : 0);
        }
        if (ok && value != 0 && !(value >= 0xD800 && value <= 0xDFFF)) {
          AppendUtf8(out, value);
          i += 5;
          continue;
        }
        break;
      }
      default: break;
    }
    out += c;  // not an escape the sheet knows: the backslash is text
  }
  return out;
}

std::string CppStringLiteral(std::string_view text) {
  std::string out = "\"";
  for (const char c : ValidUtf8(text)) {
    // Where char is signed, UTF-8 bytes of 0x80 and above are negative and would pass the test for
    // control characters below, so the comparison uses the unsigned value.
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '?': out += "\\?"; break;  // never part of a trigraph
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20 || u == 0x7F) {
          char octal[8];
          // Byte 1 followed by the digit 2 becomes \0012, which reads back as \001 and then 2.
          std::snprintf(octal, sizeof octal, "\\%03o", u);  // three digits: never runs into the next one
          out += octal;
        } else {
          out += c;
        }
    }
  }
  out += "\"sv";
  return out;
}

// Placeholder filling for resource names and stored keys.
#include "levels/text_format.h"

#include <span>
#include <vector>

namespace {

// Replaces numbered placeholders in one pass from left to right. Both public functions end in
// Fill: FormatText passes its views straight on, while FormatInts first writes its numbers as
// decimal strings. Inserted text is not scanned again, so an argument that contains "{0}" comes
// out unchanged.
std::string Fill(std::string_view pattern, std::span<const std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      std::size_t close = pattern.find('}', i + 1);
      // One to three characters may stand between the braces, which keeps index small: for "{12}"
      // close - i is 3 and index becomes 12.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t k = i + 1; k < close; ++k) {
          if (pattern[k] < '0' || pattern[k] > '9') {
            digits = false;
            break;
          }
          index = index * 10 + static_cast<std::size_t>(pattern[k] - '0');
        }
        if (digits && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  return Fill(pattern, std::span<const std::string_view>(args.begin(), args.size()));
}

std::string FormatInts(std::string_view pattern, std::initializer_list<long long> args) {
  std::vector<std::string> texts;
  texts.reserve(args.size());
  for (long long a : args) texts.push_back(std::to_string(a));
  // The views point into texts, so texts must not change until Fill has returned.
  std::vector<std::string_view> views(texts.begin(), texts.end());
  return Fill(pattern, views);
}

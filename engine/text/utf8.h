// UTF-8 to code points, for text layout and character-set files.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Malformed sequences become U+FFFD, one per bad byte; never throws.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine

// Key names as input scripts write them.
#include <array>
#include <utility>

#include "engine/input/input.h"

namespace engine {

// Maps a key name to its Key, or to nothing when the name is unknown. Named keys are looked up in
// a small table first; single letters and digits are then computed from their distance to the
// first of their range. Matching is exact, so "Enter" and "A" give nothing.
std::optional<Key> KeyFromName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Key>, 11> named{{{"back", Key::Back},
                                                                           {"enter", Key::Enter},
                                                                           {"backspace", Key::Backspace},
                                                                           {"delete", Key::Delete},
                                                                           {"tab", Key::Tab},
                                                                           {"left", Key::Left},
                                                                           {"right", Key::Right},
                                                                           {"up", Key::Up},
                                                                           {"down", Key::Down},
                                                                           {"home", Key::Home},
                                                                           {"end", Key::End}}};
  for (const auto& [n, k] : named)
    if (n == name) return k;
  // Relies on Key listing A to Z in order without gaps: "c" is 2 past "a" and gives Key::C.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
  // Digit0 to Digit9 must be consecutive too: "7" gives Digit0 + 7, which is Digit7.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
  return std::nullopt;
}

}  // namespace engine

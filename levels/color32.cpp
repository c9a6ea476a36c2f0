// Reading a Color32 from a scene file.
#include "levels/color32.h"

#include <cmath>

#include <nlohmann/json.hpp>

// Rounds each channel to the nearest byte after the engine's vector loader has parsed the text, so
// 0.5 gives 127.5 and becomes 128.
void engine::FieldTraits<Color32>::Load(Color32& v, const engine::Json& j, const engine::LoadContext& c) {
  if (!j.is_string()) c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  glm::vec4 f(0.0f);
  engine::LoadVec(&f[0], 4, j, c);
  auto byte = [](float x) { return static_cast<std::uint8_t>(std::lround(x * 255.0f)); };
  v = Color32{byte(f.r), byte(f.g), byte(f.b), byte(f.a)};
}

// Tinting a scene's objects and texts by theme.
#include "levels/theme_colour_dictionary.h"

#include "engine/render/renderer.h"
#include "levels/game_save_state.h"

// Looks up the current theme's colour once, in Start, and writes it to the listed objects and
// texts, passing over null references. The two parallel vectors serve as a small map in which the
// first match decides, even if its colour is missing.
Color32 ThemeColourDictionary::GetColour(GameTheme theme) const {
  constexpr Color32 kBlack{0, 0, 0, 255};
  for (std::size_t i = 0; i < themes.size(); ++i)
    if (themes[i] == theme) return i < colours.size() ? colours[i] : kBlack;
  return kBlack;
}

void ThemeColourDictionary::Start() {
  const glm::vec4 colour = GetColour(GameSaveState::Instance().CurrentGameTheme()).ToVec4();
  for (const auto& object : applyToObjects) {
    if (!object) continue;
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial()) continue;
    // Reached only when the renderer has a shared material.
    renderer->material().color = colour;
  }
  for (const auto& text : applyToTextObjects)
    if (text) text->color = colour;
  for (const auto& text : applyToRichTextObjects)
    if (text) text->faceColor = colour;
}

// ThemeColourDictionary: tints a scene's listed objects and texts with the current theme's colour.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/text.h"
#include "levels/color32.h"
#include "levels/game_theme.h"

class ThemeColourDictionary : public engine::Component {
 public:
  std::vector<GameTheme> themes;
  std::vector<Color32> colours;  // colours[i] belongs to themes[i]
  std::vector<engine::Ref<engine::GameObject>> applyToObjects;
  std::vector<engine::Ref<engine::TextMesh>> applyToTextObjects;
  std::vector<engine::Ref<engine::SdfText>> applyToRichTextObjects;

  // The colour at the theme's first position; opaque black when the theme (or its colour) is missing.
  Color32 GetColour(GameTheme theme) const;

  void Start() override;
};

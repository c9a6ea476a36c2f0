// MenuPlaceholder: a plain menu scene until the real menus are built: it shows the current theme,
// pack and level, steps through them and plays the chosen level; the back key quits.
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "levels/game_theme.h"

namespace engine {
class AudioSource;
class SdfText;
}  // namespace engine

class MenuPlaceholder : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::SdfText> themeText;
  engine::Ref<engine::SdfText> packText;
  engine::Ref<engine::SdfText> levelText;
  engine::Ref<engine::SdfText> playText;
  engine::Ref<engine::Transform> previousThemeButton;
  engine::Ref<engine::Transform> nextThemeButton;
  engine::Ref<engine::Transform> previousLevelButton;
  engine::Ref<engine::Transform> nextLevelButton;
  engine::Ref<engine::Transform> playButton;
  engine::Ref<engine::AudioSource> buttonSound;

  // The selection shown; stored in the save state when PLAY is pressed.
  GameTheme theme = GameTheme::Normal;
  int pack = 1;
  int level = 1;

  void Start() override;
  void Update() override;

  void StepTheme(int step);
  // Steps through the theme's levels pack after pack, wrapping at both ends.
  void StepLevel(int step);
  void Play();

 private:
  void Refresh();
};

// AndroidRedirectScene: the loading scene's component; on its first frame it loads the scene that
// the scene-change routine left waiting. It sits here, beside that routine, because the routine
// writes the hand-over field and the menus build on this library, not the other way round.
#pragma once

#include <string>

#include "engine/core/object.h"

class AndroidRedirectScene : public engine::Component {
 public:
  // The scene to load next; written only by GlobalSettings::RedirectToScene, never cleared.
  static inline std::string RedirectSceneName = "SceneMenu";

  void Update() override;

 private:
  bool hasRedirected = false;
};

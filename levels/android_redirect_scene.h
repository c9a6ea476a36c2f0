// AndroidRedirectScene: the loading scene's component, which loads the scene left waiting for it.
#pragma once

#include <string>

#include "engine/core/object.h"

// It lives beside the scene-change routine that writes its hand-over field, since the menus build
// on this library and not the other way round.
class AndroidRedirectScene : public engine::Component {
 public:
  // The scene to load next; written only by GlobalSettings::RedirectToScene, never cleared.
  static inline std::string RedirectSceneName = "SceneMenu";

  void Update() override;

 private:
  bool hasRedirected = false;
};

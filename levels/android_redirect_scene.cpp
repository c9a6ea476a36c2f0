// The loading scene's one job: request the waiting scene once.
#include "levels/android_redirect_scene.h"

#include "engine/core/engine.h"

void AndroidRedirectScene::Update() {
  if (hasRedirected) return;
  engine::Engine::Get().LoadScene(RedirectSceneName);
  hasRedirected = true;
}

// The engine's notice banner: a camera of its own, far from the scene, so it sees only the text.
#include "engine/render/notice_banner.h"

#include "engine/render/camera.h"
#include "engine/render/text.h"

namespace engine {

namespace {
// Far outside any scene, so the banner's camera sees nothing but the banner.
constexpr glm::vec3 kBannerPlace{-100000.0f, -100000.0f, -100000.0f};
}  // namespace

void AddNoticeBanner(Scene& scene, const std::string& text) {
  GameObject& root = scene.CreateObject("EngineNotice");
  root.transform().localPosition = kBannerPlace;
  Camera* cam = root.AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 0.5f;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 2.0f;
  cam->rect = {0.0f, 0.0f, 1.0f, 0.04f};
  cam->depth = 1000.0f;
  cam->backgroundColor = {0.55f, 0.08f, 0.08f, 1.0f};
  GameObject& label = scene.CreateObject("Text", &root.transform());
  label.transform().localPosition = {0.0f, 0.0f, 1.0f};
  SdfText* t = label.AddComponent<SdfText>();
  t->text = text;
  t->fontSize = 0.6f;
  t->rectSize = {cam->aspect() * 0.94f, 1.0f};  // a little margin at both ends
  t->enableAutoSizing = true;
  t->fontSizeMin = 0.2f;
  t->fontSizeMax = 0.6f;
  t->faceColor = {1.0f, 1.0f, 1.0f, 1.0f};
}

void UpdateNoticeBanner(Scene& scene, const std::string& text) {
  GameObject* root = scene.Find("EngineNotice");
  if (!root) {
    if (!text.empty()) AddNoticeBanner(scene, text);
    return;
  }
  if (text.empty()) {
    scene.Destroy(*root);
    return;
  }
  if (GameObject* label = scene.Find("EngineNotice/Text"))
    if (SdfText* t = label->GetComponent<SdfText>()) t->text = text;
}

}  // namespace engine

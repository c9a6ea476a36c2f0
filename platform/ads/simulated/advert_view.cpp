// The advert card and banner strip, made of quads, boxes and texts parented to the main camera.
#include "platform/ads/simulated/advert_view.h"

#include <cmath>
#include <string>

#include "engine/core/checked_numbers.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"

namespace {

// The card sits just beyond the near plane so nothing of the scene draws over it.
constexpr float kCardDepth = 1.0f;
constexpr float kBannerDepth = 1.2f;

// World size of the camera's view at a depth in front of it.
glm::vec2 ViewSize(const engine::Camera& cam, float depth) {
  float h = cam.orthographic ? 2.0f * cam.orthographicSize
                             : 2.0f * depth * std::tan(glm::radians(cam.fieldOfView) * 0.5f);
  return {h * cam.aspect(), h};
}

std::shared_ptr<engine::Material> Flat(glm::vec4 colour) {
  auto m = std::make_shared<engine::Material>();
  m->shader = "Unlit";
  m->color = colour;
  return m;
}

engine::GameObject& Quad(engine::Scene& scene, const char* name, engine::Transform* parent, glm::vec3 at, glm::vec2 size,
                         glm::vec4 colour, bool collider) {
  engine::GameObject& o = scene.CreateObject(name, parent);
  o.transform().localPosition = at;
  o.AddComponent<engine::MeshFilter>()->mesh = engine::Meshes::Quad(size);
  auto* r = o.AddComponent<engine::MeshRenderer>();
  r->sharedMaterials = {Flat(colour)};
  r->castShadows = r->receiveShadows = false;
  if (collider) o.AddComponent<engine::BoxCollider>()->size = glm::vec3(size, 0.01f);
  return o;
}

void Write(engine::SdfText& t, const std::string& text) {
  if (AdvertView::localise)
    AdvertView::localise(t, text);
  else
    t.text = text;
}

engine::SdfText& Label(engine::Scene& scene, const char* name, engine::Transform* parent, glm::vec3 at,
                       const std::string& text, float size, glm::vec2 box, glm::vec4 colour) {
  engine::GameObject& o = scene.CreateObject(name, parent);
  o.transform().localPosition = at;
  auto* t = o.AddComponent<engine::SdfText>();
  t->fontSize = size;
  t->faceColor = colour;
  t->rectSize = box;
  Write(*t, text);
  return *t;
}

template <class T>
engine::Ref<T> RefOf(T& c) {
  return engine::Ref<T>(std::shared_ptr<T>(c.shared_from_this(), &c));
}

std::string Seconds(float s) { return std::to_string(engine::TruncateToInt(std::ceil(s))); }

}  // namespace

void AdvertView::Show(bool rewarded, float seconds) {
  Hide();
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Scene& scene = cam->scene();
  rewarded_ = rewarded;
  const glm::vec2 view = ViewSize(*cam, kCardDepth);
  const float u = view.y / 20.0f;  // layout unit: a twentieth of the screen height
  engine::GameObject& card =
      Quad(scene, "AdvertCard", &cam->transform(), {0, 0, kCardDepth}, view, {0.06f, 0.07f, 0.1f, 1}, true);
  engine::Transform* c = &card.transform();
  // The "video": a lit panel in the middle of the card.
  Quad(scene, "AdvertPicture", c, {0, -0.5f * u, -0.01f}, {view.x * 0.86f, 8.0f * u}, {0.16f, 0.42f, 0.66f, 1}, false);
  Label(scene, "AdvertTitle", c, {0, 7.2f * u, -0.02f}, "Advertisement", 1.1f * u, {view.x * 0.9f, 1.6f * u},
        {1, 1, 1, 1});
  engine::SdfText& countdown = Label(scene, "AdvertCountdown", c, {0, -0.5f * u, -0.02f}, Seconds(seconds), 3.0f * u,
                                     {view.x * 0.8f, 3.5f * u}, {1, 1, 1, 1});
  // The closing line is longer than the digits: it shrinks to fit the picture.
  countdown.enableAutoSizing = true;
  countdown.fontSizeMin = 0.5f * u;
  countdown.fontSizeMax = 3.0f * u;
  countdown_ = RefOf(countdown);
  // The close button in the top-right corner, clear of the edge on every screen shape.
  const float s = std::min(1.6f * u, view.x * 0.12f);
  engine::GameObject& close = Quad(scene, "AdvertClose", c, {view.x * 0.5f - s, view.y * 0.5f - s * 1.2f, -0.02f},
                                   {s, s}, {0.85f, 0.85f, 0.85f, 1}, true);
  Label(scene, "Label", &close.transform(), {0, 0, -0.005f}, "X", 0.7f * s, {s, s}, {0.1f, 0.1f, 0.12f, 1});
  card_ = card.ref();
  close_ = close.ref();
  // While it shows, the advert owns the pointer and the back key.
  engine::Engine::Get().overlays().Open(card);
}

void AdvertView::Hide() {
  if (engine::GameObject* card = card_.get()) {
    engine::Engine::Get().overlays().Remove(*card);
    card->scene().Destroy(*card);
  }
  card_ = {};
  close_ = {};
  countdown_ = {};
}

void AdvertView::SetSecondsLeft(float seconds) {
  if (engine::SdfText* t = countdown_.get()) Write(*t, seconds > 0.0f ? Seconds(seconds) : (rewarded_ ? "REWARDED" : ""));
}

bool AdvertView::CloseTapped() const {
  engine::Engine& e = engine::Engine::Get();
  engine::Camera* cam = engine::Camera::main();
  if (!close_ || !cam || !e.input().GetMouseButtonDown(0) || !e.overlays().Allows(close_.get())) return false;
  auto hit = engine::Physics::Raycast(cam->ScreenPointToRay(e.input().mousePosition()));
  return hit && &hit->collider->gameObject() == close_.get();
}

bool AdvertView::BackPressed() const {
  engine::Engine& e = engine::Engine::Get();
  if (!card_ || !e.input().GetKeyDown(engine::Key::Back) || !e.overlays().Allows(card_.get())) return false;
  e.input().ConsumeKeyDown(engine::Key::Back);
  return true;
}

void AdvertView::SetBannerShown(bool shown) {
  if (!shown) {
    if (engine::GameObject* b = banner_.get()) b->SetActive(false);
    return;
  }
  if (engine::GameObject* b = banner_.get()) {
    b->SetActive(true);
    return;
  }
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const glm::vec2 view = ViewSize(*cam, kBannerDepth);
  // A smart banner: the full width, about a twelfth of a phone's height, on the bottom edge.
  const float h = std::min(view.y / 12.0f, view.x * 0.16f);
  engine::GameObject& strip = Quad(cam->scene(), "AdvertBanner", &cam->transform(),
                                   {0, -view.y * 0.5f + h * 0.5f, kBannerDepth}, {view.x, h}, {0.95f, 0.93f, 0.86f, 1},
                                   false);
  Label(cam->scene(), "Label", &strip.transform(), {0, 0, -0.01f}, "Advertisement", h * 0.36f, {view.x * 0.9f, h},
        {0.25f, 0.25f, 0.3f, 1});
  banner_ = strip.ref();
}

bool AdvertView::bannerOnScreen() const {
  engine::GameObject* b = banner_.get();
  return b && b->activeSelf();
}

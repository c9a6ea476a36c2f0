// Modal layer: built from plain engine objects under the main camera, hit by the camera's own ray.
#include "platform/ui/modal_layer.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"

namespace platform::ui {

namespace {

// In front of everything the scenes place before their cameras, beyond the near plane.
constexpr float kDistance = 1.0f;
// Depth in layer units, where a smaller z is nearer the camera: the dim screen lies at 0.05, boxes
// by default at 0. The value is relative to the parent, so a label on a button at -0.05 ends up at
// -0.11.
constexpr float kTextDepth = -0.06f;

// Each call makes a new material, so recolouring one box leaves the others alone. An alpha below 1
// picks the blending shader: the dim screen's 0.7 gets it, the card colour's 1.0 does not.
std::shared_ptr<engine::Material> Flat(glm::vec4 colour) {
  auto m = std::make_shared<engine::Material>();
  m->shader = colour.a < 1.0f ? "UnlitTransparent" : "Unlit";
  m->color = colour;
  return m;
}

void Draw(engine::GameObject& o, std::shared_ptr<engine::Mesh> mesh, glm::vec4 colour) {
  o.AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
  auto* r = o.AddComponent<engine::MeshRenderer>();
  r->castShadows = false;
  r->receiveShadows = false;
  r->SetSharedMaterial(Flat(colour));
}

}  // namespace

ModalLayer* ModalLayer::Create(const std::string& name) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  engine::GameObject& root = camera->scene().CreateObject(name, &camera->transform());
  // The visible height at the layer's distance, which the root's scale maps to 10 layer units. An
  // orthographic size of 5 gives 10 and a scale of 1; a perspective field of view of 60 degrees
  // gives about 1.155 and a scale of about 0.115.
  const float viewHeight = camera->orthographic
                               ? 2.0f * camera->orthographicSize
                               : 2.0f * kDistance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  engine::Transform& t = root.transform();
  // A perspective layer must sit at exactly the distance the height was worked out for. An
  // orthographic view is equally high at any distance, so there the layer only has to clear the
  // near plane.
  t.localPosition = {0.0f, 0.0f, camera->orthographic ? camera->nearClipPlane + 0.5f : kDistance};
  t.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  t.localScale = glm::vec3(viewHeight / height());
  auto* layer = root.AddComponent<ModalLayer>();
  // An aspect of 0.5625 gives a width of 5.625 units, the member's default.
  layer->width_ = height() * camera->aspect();
  // The dim screen: it blocks every tap meant for the scene behind the layer.
  engine::GameObject& dim = camera->scene().CreateObject("Dim", &t);
  // Behind the boxes and buttons, so a ray from the camera meets a button's collider before this
  // one.
  dim.transform().localPosition = {0.0f, 0.0f, 0.05f};
  Draw(dim, engine::Meshes::Quad({layer->width_ * 1.2f, height() * 1.2f}), {0.04f, 0.06f, 0.12f, 0.7f});
  dim.AddComponent<engine::BoxCollider>()->size = {layer->width_ * 1.2f, height() * 1.2f, 0.02f};
  // PressedButton and BackPressed ask this stack whether the layer may take input, so it has to be
  // entered here, and Close has to take it out again.
  engine::Engine::Get().overlays().Open(root);
  return layer;
}

// Centre and depth are relative to the parent, or to the layer itself when none is given. The
// corner radius is a quarter of the shorter side, at most 0.25: a box of 3 by 0.8 gets 0.2, one of
// 4 by 6 gets 0.25.
engine::Transform& ModalLayer::AddBox(const std::string& name, glm::vec2 centre, glm::vec2 size, glm::vec4 colour,
                                      float depth, engine::Transform* parent) {
  engine::GameObject& o = scene().CreateObject(name, parent ? parent : &transform());
  o.transform().localPosition = {centre, depth};
  const float radius = std::min(0.25f, 0.25f * std::min(size.x, size.y));
  Draw(o, engine::Meshes::RoundedBox({size, 0.04f}, radius), colour);
  return o.transform();
}

engine::SdfText& ModalLayer::AddText(const std::string& name, glm::vec2 centre, const std::string& text, float size,
                                     glm::vec4 colour, glm::vec2 box, bool wrap, engine::Transform* parent) {
  engine::GameObject& o = scene().CreateObject(name, parent ? parent : &transform());
  o.transform().localPosition = {centre, kTextDepth};
  auto* t = o.AddComponent<engine::SdfText>();
  t->text = text;
  t->fontSize = size;
  t->faceColor = colour;
  t->rectSize = box;
  t->alignment = engine::TextAlignment::Center;
  if (wrap) {
    t->wordWrapping = true;
    t->enableAutoSizing = true;
    t->fontSizeMin = size * 0.55f;
    t->fontSizeMax = size;
  } else {
    t->enableAutoSizing = true;  // a long label shrinks to its button
    t->fontSizeMin = size * 0.5f;
    t->fontSizeMax = size;
  }
  return *t;
}

// The label is a child of the box and moves with it. Its font size is half the button's height, at
// most 0.42: a height of 0.8 gives 0.4, a height of 1 gives 0.42.
engine::Transform& ModalLayer::AddButton(const std::string& name, glm::vec2 centre, glm::vec2 size,
                                         const std::string& label, engine::Transform* parent) {
  engine::Transform& b = AddBox(name, centre, size, kButtonColour, -0.05f, parent);
  b.gameObject().AddComponent<engine::BoxCollider>()->size = {size, 0.06f};
  AddText("Label", {0.0f, 0.0f}, label, std::min(0.42f, size.y * 0.5f), kInkColour, size * 0.92f, false, &b);
  // PressedButton looks only through this list, so a plain AddBox is never reported as pressed.
  // The pointers own nothing, so a button has to live as long as its layer.
  buttons_.push_back(&b);
  return b;
}

// The frame count rises in Update, so the tap that opened the layer cannot also press one of its
// buttons.
engine::Transform* ModalLayer::PressedButton() const {
  if (framesShown_ < 1) return nullptr;
  engine::Engine& e = engine::Engine::Get();
  if (!e.input().GetMouseButtonDown(0) || !e.overlays().Allows(&gameObject())) return nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  // One ray decides: if it hits the dim screen or anything else that is not a listed button, the
  // answer is null.
  auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(e.input().mousePosition()));
  if (!hit) return nullptr;
  for (engine::Transform* b : buttons_)
    if (&hit->collider->gameObject() == &b->gameObject()) return b;
  return nullptr;
}

// The key is consumed only after the overlay check passes, so a layer that may not take input
// leaves the press for the one that may. Act on a true answer at once, as the press is used up.
bool ModalLayer::BackPressed() const {
  engine::Engine& e = engine::Engine::Get();
  if (framesShown_ < 1 || !e.input().GetKeyDown(engine::Key::Back) || !e.overlays().Allows(&gameObject())) return false;
  e.input().ConsumeKeyDown(engine::Key::Back);
  return true;
}

void ModalLayer::Close() {
  // Taken off the stack before the object goes, so that the stack holds no entry for a destroyed
  // layer.
  engine::Engine::Get().overlays().Remove(gameObject());
  scene().Destroy(gameObject());
}

}  // namespace platform::ui

// Screen helpers shared by every scene.
#include "play/ui_helpers.h"

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

// Places objects against the screen's edges or centre, tests taps and the back key, and eases
// values. The corner placements share two steps: CornerPoint turns a corner into a world point at
// some depth, then PlaceAtCorner applies the margins. Taps and the back key both need the
// overlays' consent. The back key's timer is static, so all callers share one re-arm wait.
UIHelpers::CurrentDialog UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
float UIHelpers::androidBackButtonTimeOut = -1.0f;

namespace {

constexpr float kBackKeyRearm = 0.2f;

// The world point of a screen corner at the given distance in front of the camera; the sides use
// the bottom corners. Nothing for a value outside the enumeration.
std::optional<glm::vec3> CornerPoint(UIHelpers::GUICorner corner, const engine::Camera& camera, float depth) {
  const float w = static_cast<float>(camera.pixelWidth());
  const float h = static_cast<float>(camera.pixelHeight());
  using C = UIHelpers::GUICorner;
  switch (corner) {
    case C::CORNER_TOP_LEFT: return camera.ScreenToWorldPoint({0.0f, h, depth});
    case C::CORNER_TOP_RIGHT: return camera.ScreenToWorldPoint({w, h, depth});
    case C::CORNER_BOTTOM_LEFT:
    case C::SIDE_LEFT: return camera.ViewportToWorldPoint({0.0f, 0.0f, depth});
    case C::CORNER_BOTTOM_RIGHT:
    case C::SIDE_RIGHT: return camera.ScreenToWorldPoint({w, 0.0f, depth});
  }
  return std::nullopt;
}

// Applies the corner table to (x, y); z is left to the caller.
glm::vec2 PlaceAtCorner(UIHelpers::GUICorner corner, const glm::vec3& k, float xPad, float yPad, float offset,
                        float ownY) {
  using C = UIHelpers::GUICorner;
  // Margins push inward from the corner, while offset is added to x with the same sign on either
  // side: a right corner at x 5 with xPad 0.5 and offset 0.2 gives 4.7. The two sides keep the
  // object's own y.
  switch (corner) {
    case C::CORNER_TOP_LEFT: return {k.x + offset + xPad, k.y - yPad};
    case C::CORNER_TOP_RIGHT: return {k.x + offset - xPad, k.y - yPad};
    case C::CORNER_BOTTOM_LEFT: return {k.x + offset + xPad, k.y + yPad};
    case C::CORNER_BOTTOM_RIGHT: return {k.x + offset - xPad, k.y + yPad};
    case C::SIDE_LEFT: return {k.x + offset + xPad, ownY};
    case C::SIDE_RIGHT: return {k.x + offset - xPad, ownY};
  }
  return {0.0f, 0.0f};
}

}  // namespace

// At 0.5 this is 0.125 * ((3 - 15) * 0.5 + 10) = 0.5, the midpoint.
float UIHelpers::Smooth(float t) { return t * t * t * ((6.0f * t - 15.0f) * t + 10.0f); }

bool UIHelpers::CheckInputHit(const engine::Camera* camera, const engine::Transform* transform) {
  if (!transform || !camera) return false;
  engine::Ray ray = camera->ScreenPointToRay(engine::Engine::Get().input().mousePosition());
  auto hit = engine::Physics::Raycast(ray);
  // Objects are compared by address, so a collider on a child object does not count as a hit on
  // its parent.
  return hit && &hit->collider->gameObject() == &transform->gameObject() &&
         engine::Engine::Get().overlays().Allows(&transform->gameObject());
}

bool UIHelpers::AndroidBackButtonHit(bool ignoreClickTimeout, const engine::Component* asker) {
  engine::Engine& e = engine::Engine::Get();
  // Beneath an open overlay the key is not even looked at, so its re-arm waits too.
  if (!e.overlays().Allows(asker ? &asker->gameObject() : nullptr)) return false;
  // Ignoring the timeout also clears a wait left by an earlier caller, so the test below depends
  // on the key alone.
  if (ignoreClickTimeout) androidBackButtonTimeOut = -1.0f;
  if (androidBackButtonTimeOut < 0.0f && e.input().GetKeyDown(engine::Key::Back)) {
    androidBackButtonTimeOut = ignoreClickTimeout ? -1.0f : kBackKeyRearm;
    return true;
  }
  // Each call during the wait takes one frame's time off, and a press made meanwhile is dropped.
  // At 0.016 s a frame, 0.2 falls below 0 on the 13th call, so the 14th can accept a press.
  if (androidBackButtonTimeOut >= 0.0f) androidBackButtonTimeOut -= e.time().deltaTime;
  return false;
}

void UIHelpers::SetTransformRelativeToCorner(GUICorner theCorner, float xPaddingUnits, float yPaddingUnits,
                                             engine::Transform& theTransform, const engine::Camera& theCamera) {
  SetTransformRelativeToCorner(theCorner, xPaddingUnits, yPaddingUnits, theTransform, theCamera, 0.0f);
}

void UIHelpers::SetTransformRelativeToCorner(GUICorner theCorner, float xPaddingUnits, float yPaddingUnits,
                                             engine::Transform& theTransform, const engine::Camera& theCamera,
                                             float positionXOffSet) {
  // Read before any move: z is always put back, and the side placements reuse y.
  const glm::vec3 own = theTransform.position();
  auto k = CornerPoint(theCorner, theCamera, theCamera.nearClipPlane);
  if (!k) {
    theTransform.SetPosition({0.0f, 0.0f, own.z});
    return;
  }
  glm::vec2 xy = PlaceAtCorner(theCorner, *k, xPaddingUnits, yPaddingUnits, positionXOffSet, own.y);
  theTransform.SetPosition({xy.x, xy.y, own.z});
}

void UIHelpers::SetTransformRelativeToCornerPerspective(GUICorner theCorner, float xPaddingUnits,
                                                        float yPaddingUnits, float zPaddingUnits,
                                                        engine::Transform& theTransform,
                                                        const engine::Camera& theCamera) {
  const glm::vec3 own = theTransform.position();
  // The straight-line distance to the camera, not the depth along its view: an object 3 aside and
  // 4 ahead gives 5, plus the padding.
  const float depth = glm::distance(theCamera.transform().position(), own) + zPaddingUnits;
  auto k = CornerPoint(theCorner, theCamera, depth);
  if (!k) {
    theTransform.SetPosition({0.0f, 0.0f, own.z});
    return;
  }
  glm::vec2 xy = PlaceAtCorner(theCorner, *k, xPaddingUnits, yPaddingUnits, 0.0f, own.y);
  theTransform.SetPosition({xy.x, xy.y, k->z});
}

void UIHelpers::SetTransformRelativeToCenter(float xPaddingUnits, float /*yPaddingUnits*/,
                                             engine::Transform& theTransform, const engine::Camera& theCamera,
                                             float positionXOffSet) {
  const glm::vec3 own = theTransform.position();
  const glm::vec3 centre = theCamera.ViewportToWorldPoint({0.5f, 0.5f, theCamera.nearClipPlane});
  // The padding is subtracted and the offset added: centre 0, offset 1 and padding 0.25 give x
  // 0.75.
  theTransform.SetPosition({centre.x + positionXOffSet - xPaddingUnits, own.y, own.z});
}

void UIHelpers::SetTransformToCenter(engine::Transform& theTransform, const engine::Camera& theCamera) {
  // The camera's own x and y are the screen's centre at every depth only while it looks straight
  // along z.
  const glm::vec3 cam = theCamera.transform().position();
  theTransform.SetPosition({cam.x, cam.y, theTransform.position().z});
}

// Level select's pointer: drag scrolling with limits and coasting, presses on release below the
// header, and the key counter's press.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "menus/level_button.h"
#include "menus/level_select_menu.h"
#include "menus/pack_button.h"
#include "play/ui_helpers.h"

// The list that scrolls now. It may be null, so the callers test it before they move it.
engine::Transform* LevelSelectMenu::CurrentParent() const {
  return showingLevels ? levelButtonParent.get() : packButtonParent.get();
}

// Needs levelSelectCamera to be set. Working in world units lets a list follow the pointer one to
// one.
glm::vec3 LevelSelectMenu::PointerInWorld() const {
  const glm::vec2 p = engine::Engine::Get().input().mousePosition();
  return levelSelectCamera->ScreenToWorldPoint({p.x, p.y, 0.0f});
}

// Handles one frame in one of three ways: the button is held and the list follows, it was just
// released and the drag ends, or it is up and the list coasts.
void LevelSelectMenu::UpdateDragging() {
  engine::Input& in = engine::Engine::Get().input();
  engine::Transform* parent = CurrentParent();
  // A press made in the very frame the list appeared belongs to whatever opened it and must not
  // choose a button.
  if (in.GetMouseButtonDown(0) && engine::Engine::Get().time().frameCount > listLiveFrame) pressBeganOnList = true;
  // Up to four pack buttons stay still; the level grid can always be dragged.
  const bool canScroll = showingLevels || numActivePackButtons > 4;
  auto clampToBounds = [&](engine::Transform& t) {
    if (t.localPosition.y > HigherBound()) t.localPosition.y = HigherBound();
    if (t.localPosition.y < LowerBound()) t.localPosition.y = LowerBound();
  };
  if (canScroll && in.GetMouseButton(0)) {
    inputDown = true;
    if (isDragging) {
      // The movement seen one frame ago, then the new sample.
      const float dy = curMousePos.y - lastMousePos.y;
      // With samples 1.0, 1.2 and 1.5 the list moves by 0.2 in the frame that reads 1.5, and by
      // 0.3 in the next.
      lastMousePos = curMousePos;
      curMousePos = PointerInWorld();
      if (parent) {
        parent->localPosition.y += dy;
        clampToBounds(*parent);
      }
      // The last movement becomes the coasting speed, in units per frame.
      menuInertia = dy;
    } else {
      // The starting point stays fixed until the threshold is passed, so a slow pull turns into a
      // drag as surely as a quick one.
      if (lastMousePos == noPointer) lastMousePos = PointerInWorld();
      curMousePos = PointerInWorld();
      if (glm::distance(curMousePos, lastMousePos) > dragThreshold) isDragging = true;
    }
    return;
  }
  if (inputDown) {
    inputDown = false;
    // CheckButtonPresses refuses a release while isDragging or the cooldown holds, so the end of a
    // drag presses nothing whichever of the two methods runs first.
    if (isDragging) curInputCooldown = inputCooldown;
    lastMousePos = noPointer;
    isDragging = false;
    return;
  }
  if (menuInertia == 0.0f || !parent) return;
  parent->localPosition.y += menuInertia;
  // Reaching a limit also ends the coasting, or the list would keep pushing against it.
  if (parent->localPosition.y > HigherBound()) {
    parent->localPosition.y = HigherBound();
    menuInertia = 0.0f;
  } else if (parent->localPosition.y < LowerBound()) {
    parent->localPosition.y = LowerBound();
    menuInertia = 0.0f;
  }
  const float decay = engine::Engine::Get().time().deltaTime * menuFriction;
  // Friction takes off a fixed amount per second and stops at zero, so the list never starts to
  // roll back.
  if (menuInertia > 0.0f)
    menuInertia = std::max(0.0f, menuInertia - decay);
  else if (menuInertia < 0.0f)
    menuInertia = std::min(0.0f, menuInertia + decay);
}

// To be called when a list appears: it forgets a press already begun and ignores one made in this
// frame.
void LevelSelectMenu::MarkListLive() {
  pressBeganOnList = false;
  listLiveFrame = engine::Engine::Get().time().frameCount;
}

// A button is chosen on release, and only if the press began on the live list, did not become a
// drag and no cooldown runs. The index is -1 whenever the result is false.
bool LevelSelectMenu::CheckButtonPresses(int& buttonIndexHit) {
  buttonIndexHit = -1;
  engine::Input& in = engine::Engine::Get().input();
  if (!in.GetMouseButtonUp(0)) return false;
  const bool began = pressBeganOnList;
  // Cleared before the other tests, so a refused release cannot leave its press behind for a later
  // one.
  pressBeganOnList = false;
  if (!began || isDragging || curInputCooldown > 0.0f) return false;
  const engine::Ray ray = levelSelectCamera->ScreenPointToRay(in.mousePosition());
  const auto hit = engine::Physics::Raycast(ray, 1000.0f);
  // Beneath an open dialog or shop the lists take no press.
  if (!hit || !engine::Engine::Get().overlays().Allows(&hit->collider->gameObject())) return false;
  const float ownY = transform().position().y;
  if (showingLevels) {
    // The limit is measured from this object and not from the moving list, so buttons scrolled up
    // under the header cannot be pressed there.
    if (hit->point.y >= ownY + lowerLevelBound + 0.5f * buttonHeight) return false;
    for (int i = 0; i < static_cast<int>(levelButtons.size()); ++i) {
      LevelButton* b = levelButtons[static_cast<std::size_t>(i)].get();
      // The colliders are matched by index, so buttonColliders must keep the order and length of
      // levelButtons. The pack list below relies on the same pairing.
      if (!b || !b->gameObject().activeInHierarchy() || buttonColliders[static_cast<std::size_t>(i)] != hit->collider)
        continue;
      // Only an open slot shows the pressed grey: a closed slot's open background is hidden now
      // and would keep the tint into the next pack that shows it.
      if (!b->IsLocked())
        if (engine::GameObject* bg = b->UnlockedBackground(currentGameTheme))
          if (auto* r = bg->GetComponent<engine::Renderer>()) r->material().color = {0.6f, 0.6f, 0.6f, 1.0f};
      buttonIndexHit = i;
      return true;
    }
    return false;
  }
  if (hit->point.y >= ownY + lowerPackBound + 0.5f * levelPackHeight) return false;
  for (int i = 0; i < static_cast<int>(packButtons.size()); ++i) {
    const PackButton* b = packButtons[static_cast<std::size_t>(i)].get();
    if (!b || !b->gameObject().activeInHierarchy() || packButtonColliders[static_cast<std::size_t>(i)] != hit->collider)
      continue;
    buttonIndexHit = i;
    return true;
  }
  return false;
}

// Reacts when the button goes down, not on release, and tests with the main menu's camera, so
// scrolling and the list's cooldown have no effect on it.
bool LevelSelectMenu::CheckKeyIconClicked() const {
  return engine::Engine::Get().input().GetMouseButtonDown(0) &&
         UIHelpers::CheckInputHit(mainMenuCamera.get(), keyClickArea.get());
}

// Screen helpers shared by every scene: the open-dialog value, the back key, tap tests, placement, easing.
#pragma once

#include <cstdint>

namespace engine {
class Camera;
class Component;
class Transform;
}  // namespace engine

class UIHelpers {
 public:
  UIHelpers() = delete;

  // The screen that owns the back key; None leaves it to the scene's controller.
  enum class CurrentDialog : std::int32_t {
    None = 0,
    MenuPackAndLevelSelect = 1,
    MenuPackLockedDialog = 2,
    MenuSettings = 3,
    MenuLanguage = 4,
    MenuHintShop = 5,
    MenuKeyShop = 6,
    GamePause = 7,
    GameSettings = 8,
    GameLanguage = 9,
    GameHintShop = 10,
    GameTutorialDialog = 11,
  };

  enum class GUICorner : std::int32_t {
    CORNER_TOP_LEFT = 0,
    CORNER_TOP_RIGHT = 1,
    CORNER_BOTTOM_LEFT = 2,
    CORNER_BOTTOM_RIGHT = 3,
    SIDE_LEFT = 4,
    SIDE_RIGHT = 5,
  };

  // Lives for the whole process: scene changes keep it, the scenes' start steps reset it.
  static CurrentDialog CurrentDialogActive;

  // Smootherstep: 0 at 0, 1 at 1, flat at both ends. Not clamped.
  static float Smooth(float t);

  // True when the ray from the camera through the pointer hits this object's collider first, and
  // no overlay above the object owns the pointer.
  static bool CheckInputHit(const engine::Camera* camera, const engine::Transform* transform);

  // The back key, re-armed 0.2 s (of frame time spent in calls) after an accepted press. An
  // overlay asks as itself; without an asker the scene asks, and gets the key only while no
  // overlay owns it.
  static bool AndroidBackButtonHit(bool ignoreClickTimeout, const engine::Component* asker = nullptr);

  // Margins are world units on the camera's near plane.
  static void SetTransformRelativeToCorner(GUICorner theCorner, float xPaddingUnits, float yPaddingUnits,
                                           engine::Transform& theTransform, const engine::Camera& theCamera);
  static void SetTransformRelativeToCorner(GUICorner theCorner, float xPaddingUnits, float yPaddingUnits,
                                           engine::Transform& theTransform, const engine::Camera& theCamera,
                                           float positionXOffSet);
  // As above, with the corner taken at the object's own depth (plus zPaddingUnits); the object takes its z.
  static void SetTransformRelativeToCornerPerspective(GUICorner theCorner, float xPaddingUnits, float yPaddingUnits,
                                                      float zPaddingUnits, engine::Transform& theTransform,
                                                      const engine::Camera& theCamera);
  // x from the screen's centre; y and z stay (yPaddingUnits is accepted and has no effect).
  static void SetTransformRelativeToCenter(float xPaddingUnits, float yPaddingUnits, engine::Transform& theTransform,
                                           const engine::Camera& theCamera, float positionXOffSet);
  static void SetTransformToCenter(engine::Transform& theTransform, const engine::Camera& theCamera);

 private:
  // Below 0 the back key is armed.
  static float androidBackButtonTimeOut;
};

// PopupDialog: what the settings and language dialogs share: the slide between their anchor and the
// point 25 units to its left, and the dark overlay they hide at the scene's start and, in the play
// scene's copies, at the end of a slide out.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"

class DarkOverlay;

class PopupDialog : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Transform> activePosReference;
  engine::Ref<DarkOverlay> darkOverlay;  // optional

  float timeToMove = 0.2f;
  float curTimeToMove = 0.0f;
  bool isOnScreen = false;
  bool isMoving = false;
  glm::vec3 origScale{0.0f};
  bool isOnGameMenu = false;  // set by the opener before each opening
  bool isShowingDarkOverlay = false;

  // Every scene starts with the overlay hidden.
  void Start() override;

 protected:
  // One frame of the slide; false once it is over, so the dialog may take presses.
  bool UpdateSlide(float dt);
  // The dialog's local scale as first asked for (recorded at the first call).
  glm::vec3 FirstSeenScale();
};

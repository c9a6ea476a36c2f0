// GameDialog: the play scene's tutorial card: a title, a line of text with its shadow copy, a picture
// per card type, an OK button and an optional close X. It owns the back key while it shows; OK and
// the back key hand the card's type to okayButtonPressed and leave the hiding to the receiver,
// except on the try-pack cards, whose OK takes the player to the offered pack.
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "play/dialog_set_type.h"

namespace engine {
class AudioSource;
class Material;
class SdfText;
}  // namespace engine

class DarkOverlay;

// One card's content: English term keys, localised when the card opens.
struct Dialog {
  std::string dialogText;
  std::string dialogTitle;
  DialogSetType dialogType = DialogSetType::None;
};

class GameDialog : public engine::Component {
 public:
  // Set in the scene.
  bool showCloseXButton = false;
  engine::Ref<DarkOverlay> darkOverlay;
  engine::Ref<engine::Transform> activePositionRef;
  engine::Ref<engine::SdfText> titleText;
  engine::Ref<engine::SdfText> dialogText;
  engine::Ref<engine::SdfText> dialogTextShadow;
  engine::Ref<engine::GameObject> dialogImage;
  engine::Ref<engine::Transform> okayButton;
  engine::Ref<engine::Transform> closeButtonX;
  engine::Ref<engine::AudioSource> buttonSound;

  // OK and the back key; assigned (not added) by whoever shows a card.
  std::function<void(DialogSetType)> okayButtonPressed;
  // The close X.
  engine::Event<DialogSetType> closeButtonPressed;

  DialogSetType curShowingDialogType = DialogSetType::None;
  bool isShowing = false;  // shown or sliding in
  bool isAnimating = false;
  float timeToAnimate = 0.5f;
  float curTimeToAnimate = 0.0f;
  bool placedCloseButton = false;

  // The table entry of a type; empty texts and type None for a type without one.
  static Dialog GetDialog(DialogSetType type);
  // The picture resource of a type; empty for a type without one.
  static std::string PicturePath(DialogSetType type);
  // The picture's material, taken once from the picture's renderer.
  engine::Material* dialogMaterial();

  // Fills and opens the card; a card already up only changes its content.
  void ShowDialog(DialogSetType type, bool showCloseButton);
  void HideDialog();

  void Start() override;
  void Update() override;

 private:
  void SetCloseButtonShown(bool shown);
  void PlaceCloseButton();
  void GoToTryPack(DialogSetType type);
  engine::Material* _dialogMaterial = nullptr;
};

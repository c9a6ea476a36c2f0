// Alerts as engine-drawn modal cards on a layer in front of the main camera.
#include "platform/alerts/alert_dialog_util.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "platform/ui/modal_layer.h"

using platform::ui::ModalLayer;

// Draws an alert as a modal layer and reports its click through one process-wide event. ShowAlert
// builds the card and returns; AlertCard then polls the layer in Update, and Click closes the
// layer before publishing the label. Handlers receive nothing but that label, so alerts with equal
// labels look the same to them.
engine::Event<std::string>& AlertDialogUtil::ButtonClicked() {
  static engine::Event<std::string> clicked;
  return clicked;
}

AlertCard* AlertDialogUtil::Showing() {
  engine::Scene* scene = engine::Engine::Get().activeScene();
  return scene ? scene->FindObjectOfType<AlertCard>() : nullptr;
}

void AlertDialogUtil::ShowAlert(const std::string& title, const std::string& message, const std::string& buttonText,
                                const std::optional<std::string>& buttonText2) {
  engine::LogLine("Alert: " + title + " | " + message);
  ModalLayer* layer = ModalLayer::Create("Alert");
  if (!layer) {
    engine::LogLine("Alert not shown: the scene has no camera");
    return;
  }
  const float w = std::min(layer->width() - 0.8f, 7.0f);
  const bool hasTitle = !title.empty();
  const float h = hasTitle ? 4.4f : 3.6f;
  engine::Transform& card = layer->AddBox("Card", {0.0f, 0.0f}, {w, h}, platform::ui::kCardColour);
  float y = h * 0.5f - 0.7f;
  if (hasTitle) {
    layer->AddText("Title", {0.0f, y}, title, 0.48f, platform::ui::kAccentColour, {w - 0.6f, 0.8f}, false, &card);
    y -= 1.1f;
  }
  const float messageHeight = hasTitle ? 1.3f : 1.7f;
  layer->AddText("Message", {0.0f, y - messageHeight * 0.5f + 0.4f}, message, 0.36f, platform::ui::kInkColour,
                 {w - 0.6f, messageHeight}, true, &card);
  // Sits on the layer's own object, where Click and Update look up the ModalLayer.
  auto* alert = layer->gameObject().AddComponent<AlertCard>();
  alert->title = title;
  alert->message = message;
  alert->labels.push_back(buttonText);
  if (buttonText2) alert->labels.push_back(*buttonText2);
  const float by = -h * 0.5f + 0.75f;
  // With w = 7 two buttons are 3.05 wide and centred at -1.675 and 1.675, leaving 0.3 between them
  // and at each side.
  const float bw = alert->labels.size() == 2 ? (w - 0.9f) * 0.5f : std::min(w - 0.6f, 3.0f);
  for (std::size_t i = 0; i < alert->labels.size(); ++i) {
    const float x = alert->labels.size() == 2 ? (i == 0 ? -1.0f : 1.0f) * (bw * 0.5f + 0.15f) : 0.0f;
    // Buttons are added in label order, so one index serves both lists.
    alert->buttons.push_back(
        &layer->AddButton("Button" + std::to_string(i + 1), {x, by}, {bw, 0.85f}, alert->labels[i], &card));
  }
}

void AlertCard::Click(std::size_t i) {
  if (i >= labels.size()) return;
  // Copied because the list is cleared before the label is reported.
  const std::string label = labels[i];
  if (auto* layer = GetComponent<ModalLayer>()) layer->Close();
  // Empty labels make a repeated Click fail the range check, so an alert reports once.
  labels.clear();
  buttons.clear();
  engine::LogLine("Alert button clicked: " + label);
  AlertDialogUtil::ButtonClicked().Invoke(label);
}

void AlertCard::Update() {
  auto* layer = GetComponent<ModalLayer>();
  engine::Transform* pressed = layer ? layer->PressedButton() : nullptr;
  if (!pressed) return;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] == pressed) return Click(i);
}

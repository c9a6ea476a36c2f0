// Alerts as engine-drawn modal cards on a layer in front of the main camera; an unanswered alert
// is drawn again over every scene loaded after it.
#include "platform/alerts/alert_dialog_util.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "platform/ui/modal_layer.h"

using platform::ui::ModalLayer;

// Shows questions as modal cards and keeps each one until a button or the back key answers it.
// ShowAlert stores the question in a shared list and draws it; the scene-load handler draws every
// listed question again. Several cards can therefore stand for one question over time, and its
// answered flag lets only the first click report. Click takes the question off the list, then
// tells its own handler and after that the process-wide event.
struct AlertQuestion {
  std::string title, message;
  std::vector<std::string> labels;
  std::function<void(const std::string&)> onAnswer;
  bool answered = false;
};

namespace {

// The alerts still waiting for an answer, oldest first. The list lives in the engine's
// scene-load handler, so it goes with the engine that showed them.
struct OpenAlerts {
  std::vector<std::shared_ptr<AlertQuestion>> questions;
};

// Weak, so this static does not keep the list alive after its engine. Once the handler that owns
// it is gone, lock() gives null and Alerts() builds a new list.
std::weak_ptr<OpenAlerts>& CurrentAlerts() {
  static std::weak_ptr<OpenAlerts> alerts;
  return alerts;
}

void Draw(const std::shared_ptr<AlertQuestion>& q);

// Returns null when there is no list and no engine to hold one, so callers must test the result.
std::shared_ptr<OpenAlerts> Alerts() {
  std::shared_ptr<OpenAlerts> alerts = CurrentAlerts().lock();
  if (alerts || !engine::Engine::Exists()) return alerts;
  alerts = std::make_shared<OpenAlerts>();
  // The captured shared_ptr is the list's lasting owner; with a raw pointer here the list would
  // die once the caller let go.
  engine::Engine::Get().sceneLoaded.Add(alerts.get(), [alerts] {
    for (const auto& q : alerts->questions) Draw(q);
  });
  CurrentAlerts() = alerts;
  return alerts;
}

void Draw(const std::shared_ptr<AlertQuestion>& q) {
  ModalLayer* layer = ModalLayer::Create("Alert");
  if (!layer) {
    // The question stays listed, so the next scene load tries to draw it again.
    engine::LogLine("Alert not shown: the scene has no camera");
    return;
  }
  const float w = std::min(layer->width() - 0.8f, 7.0f);
  const bool hasTitle = !q->title.empty();
  const float h = hasTitle ? 4.4f : 3.6f;
  engine::Transform& card = layer->AddBox("Card", {0.0f, 0.0f}, {w, h}, platform::ui::kCardColour);
  float y = h * 0.5f - 0.7f;
  if (hasTitle) {
    layer->AddText("Title", {0.0f, y}, q->title, 0.48f, platform::ui::kAccentColour, {w - 0.6f, 0.8f}, false, &card);
    y -= 1.1f;
  }
  const float messageHeight = hasTitle ? 1.3f : 1.7f;
  // y is the upper reference line and the text is placed by its centre. With a title, 2.2 - 0.7 -
  // 1.1 leaves 0.4, and the centre lies at 0.15; without one it lies at 0.65.
  layer->AddText("Message", {0.0f, y - messageHeight * 0.5f + 0.4f}, q->message, 0.36f, platform::ui::kInkColour,
                 {w - 0.6f, messageHeight}, true, &card);
  auto* alert = layer->gameObject().AddComponent<AlertCard>();
  alert->title = q->title;
  alert->message = q->message;
  alert->labels = q->labels;
  alert->question = q;
  const float by = -h * 0.5f + 0.75f;
  // For a card 7 wide, two buttons are 3.05 wide with centres at -1.675 and 1.675, which leaves a
  // gap of 0.3. A single button is 3 wide and centred.
  const float bw = alert->labels.size() == 2 ? (w - 0.9f) * 0.5f : std::min(w - 0.6f, 3.0f);
  for (std::size_t i = 0; i < alert->labels.size(); ++i) {
    const float x = alert->labels.size() == 2 ? (i == 0 ? -1.0f : 1.0f) * (bw * 0.5f + 0.15f) : 0.0f;
    alert->buttons.push_back(
        &layer->AddButton("Button" + std::to_string(i + 1), {x, by}, {bw, 0.85f}, alert->labels[i], &card));
  }
}

}  // namespace

engine::Event<std::string>& AlertDialogUtil::ButtonClicked() {
  static engine::Event<std::string> clicked;
  return clicked;
}

AlertCard* AlertDialogUtil::Showing() {
  if (!engine::Engine::Exists()) return nullptr;
  engine::Engine& e = engine::Engine::Get();
  // The overlay owner wins; if it is no alert, the search below takes the last card found that is
  // not destroyed.
  if (engine::GameObject* top = e.overlays().Owner())
    if (auto* card = top->GetComponent<AlertCard>()) return card;
  engine::Scene* scene = e.activeScene();
  if (!scene) return nullptr;
  std::vector<AlertCard*> cards = scene->FindObjectsOfType<AlertCard>();
  for (auto it = cards.rbegin(); it != cards.rend(); ++it)
    if (!(*it)->gameObject().isDestroyed()) return *it;
  return nullptr;
}

std::size_t AlertDialogUtil::Unanswered() {
  std::shared_ptr<OpenAlerts> alerts = CurrentAlerts().lock();
  return alerts ? alerts->questions.size() : 0;
}

void AlertDialogUtil::ShowAlert(const std::string& title, const std::string& message, const std::string& buttonText,
                                const std::optional<std::string>& buttonText2,
                                std::function<void(const std::string&)> onAnswer) {
  engine::LogLine("Alert: " + title + " | " + message);
  auto q = std::make_shared<AlertQuestion>();
  q->title = title;
  q->message = message;
  q->labels.push_back(buttonText);
  if (buttonText2) q->labels.push_back(*buttonText2);
  q->onAnswer = std::move(onAnswer);
  // Listed before drawing, so a question that cannot be drawn now still waits for a later scene.
  if (std::shared_ptr<OpenAlerts> alerts = Alerts()) alerts->questions.push_back(q);
  Draw(q);
}

void AlertCard::Click(std::size_t i) {
  if (i >= labels.size()) return;
  // Copied because labels is cleared below, which in turn makes a second click on this card fail
  // the range check.
  const std::string label = labels[i];
  if (auto* layer = GetComponent<ModalLayer>()) layer->Close();
  labels.clear();
  buttons.clear();
  std::shared_ptr<AlertQuestion> q = std::move(question);
  if (q) {
    // Another card already answered this question: this one closes without reporting.
    if (q->answered) return;
    q->answered = true;
    // Removed before the handlers run, so a scene loaded or an alert shown from one of them does
    // not bring this question back.
    if (std::shared_ptr<OpenAlerts> alerts = CurrentAlerts().lock()) std::erase(alerts->questions, q);
  }
  engine::LogLine("Alert button clicked: " + label);
  if (q && q->onAnswer) q->onAnswer(label);
  AlertDialogUtil::ButtonClicked().Invoke(label);
}

void AlertCard::Update() {
  auto* layer = GetComponent<ModalLayer>();
  if (!layer) return;
  if (layer->BackPressed()) return Click(labels.empty() ? 0 : labels.size() - 1);
  engine::Transform* pressed = layer->PressedButton();
  if (!pressed) return;
  // Positions in buttons match those in labels. Click empties both, so the loop must return
  // straight after it.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] == pressed) return Click(i);
}

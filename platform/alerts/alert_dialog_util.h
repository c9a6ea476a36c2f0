// AlertDialogUtil: alert dialogs with one or two buttons; a click is reported to every registered
// handler with the clicked button's label. An alert lives as long as its question: it is drawn
// again over each scene that follows until it is answered.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

struct AlertQuestion;

class AlertDialogUtil {
 public:
  AlertDialogUtil() = delete;

  // Shows the alert over the active scene and returns at once; two buttons when buttonText2 is
  // given (even empty), else one. A scene change does not end it. `onAnswer`, when given, hears
  // this alert's answer (and no other's), also once the scene that asked has gone.
  static void ShowAlert(const std::string& title, const std::string& message, const std::string& buttonText,
                        const std::optional<std::string>& buttonText2 = std::nullopt,
                        std::function<void(const std::string&)> onAnswer = {});

  // A handler hears the clicks of every alert until it is removed; a handler of a component that
  // has been destroyed is never called.
  template <class C>
  static void RegisterAlertButtonClickHandler(C* owner, void (C::*callbackEventHandler)(std::string)) {
    ButtonClicked().Add(owner, callbackEventHandler);
  }
  template <class C>
  static void DeregisterAlertButtonClickHandler(C* owner, void (C::*callbackEventHandler)(std::string)) {
    ButtonClicked().Remove(owner, callbackEventHandler);
  }

  // The process-wide button-clicked event.
  static engine::Event<std::string>& ButtonClicked();
  // The alert card on top in the active scene, if any (tests press its buttons).
  static class AlertCard* Showing();
  // How many alerts wait for an answer.
  static std::size_t Unanswered();
};

// The drawn alert: its layer, labels and the click that closes it. The back key dismisses it as
// a click of its last button (the only one, or the second, which says no).
class AlertCard : public engine::Component {
 public:
  std::string title, message;
  std::vector<std::string> labels;
  std::vector<engine::Transform*> buttons;
  std::shared_ptr<AlertQuestion> question;

  // Closes the alert and reports the click of button i.
  void Click(std::size_t i);
  void Update() override;
};

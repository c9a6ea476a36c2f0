// AlertDialogUtil: alert dialogs with one or two buttons; a click is reported to every registered
// handler with the clicked button's label.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

class AlertDialogUtil {
 public:
  AlertDialogUtil() = delete;

  // Shows the alert over the active scene and returns at once; two buttons when buttonText2 is
  // given (even empty), else one. The alert belongs to that scene and goes with it.
  static void ShowAlert(const std::string& title, const std::string& message, const std::string& buttonText,
                        const std::optional<std::string>& buttonText2 = std::nullopt);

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
  // The alert card showing in the active scene, if any (tests press its buttons).
  static class AlertCard* Showing();
};

// The drawn alert: its layer, labels and the click that closes it.
class AlertCard : public engine::Component {
 public:
  std::string title, message;
  std::vector<std::string> labels;
  std::vector<engine::Transform*> buttons;

  // Closes the alert and reports the click of button i.
  void Click(std::size_t i);
  void Update() override;
};

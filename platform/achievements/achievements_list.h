// The local account's achievements screen: the 27 achievements with their state, drawn by the
// engine over the active scene until its close button is pressed.
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"

class AchievementsList : public engine::Component {
 public:
  // Opens the list over the active scene; false when the scene has no camera.
  static bool Show();
  // The list showing in the active scene, if any.
  static AchievementsList* Showing();
  // The game's language lookup for the list's texts (identity until the game sets it).
  static inline std::function<std::string(const std::string&)> localise;

  engine::Transform* closeButton = nullptr;
  int unlockedCount = 0;

  void Close();
  void Update() override;
};

// The theme texts.
#include "levels/theme_manager.h"

// Maps each theme to a fixed English title and description, behind a singleton created on demand.
// ResetForTests destroys the object, so a reference taken from Instance() before a reset must not
// be used after it.
std::unique_ptr<ThemeManager> ThemeManager::instance;

ThemeManager& ThemeManager::Instance() {
  if (!instance) instance = std::make_unique<ThemeManager>(Key{});
  return *instance;
}

void ThemeManager::ResetForTests() { instance.reset(); }

std::string ThemeManager::GetTitle(GameTheme theme) const {
  switch (theme) {
    case GameTheme::Normal: return "CLASSIC";
    case GameTheme::Car: return "DRIVE";
    case GameTheme::Ice: return "ICE";
    case GameTheme::Temple: return "PYRAMIDS";
    case GameTheme::Multi: return "MULTI-BALL";
    // A value outside the five cases gets this general title, so the result is not empty.
    default: return "CONNECT";
  }
}

std::string ThemeManager::GetDescription(GameTheme theme) const {
  switch (theme) {
    case GameTheme::Normal: return "Complete the path";
    case GameTheme::Car: return "Guide the car";
    case GameTheme::Ice: return "Slide the blocks";
    case GameTheme::Temple: return "Teleport home";
    case GameTheme::Multi: return "Solve multiple paths";
    default: return "Solve the puzzle";
  }
}

// Where the heads-up display, the button bar and the cards go on a screen of a given shape: every
// element fits the camera's view from 3:4 to 9:21, the bar stays above the banner's strip, and the
// cards shrink when the screen is too narrow or too short for them. Camera-space units.
#pragma once

#include <array>

#include <glm/glm.hpp>

struct HudLayoutInput {
  float aspect = 0.5625f;       // width / height
  float fieldOfView = 50.0f;    // vertical, degrees
  float hudDepth = 10.0f;       // camera-space depth of the display and the bar
  float cardDepth = 9.5f;       // and of the cards
  bool bannerShown = true;      // adverts on: keep the bottom strip free
  bool editorButton = false;    // a test play: the way back to the editor joins the bar, first
  float tallestCard = 6.0f;     // card sizes at scale 1, with anything that raises them
  float widestCard = 4.6f;
};

struct HudLayout {
  float halfWidth = 0.0f, halfHeight = 0.0f;  // the view at the display's depth
  float hudScale = 1.0f;                      // panels, stars, texts
  glm::vec2 packTitle{0.0f};
  glm::vec2 levelPanel{0.0f}, movesPanel{0.0f};
  std::array<glm::vec2, 3> stars{};
  glm::vec2 targetText{0.0f}, bestText{0.0f};
  float buttonScale = 1.0f;
  std::array<glm::vec2, 4> buttons{};  // menu, replay, fast forward, hint
  glm::vec2 editorButton{0.0f};         // left of the menu button, when shown
  float cardScale = 1.0f;
};

// Sizes of the elements at scale 1, as the scene builds them.
namespace hud_sizes {
constexpr float kPanelWidth = 1.5f, kPanelHeight = 0.95f;
constexpr float kButton = 1.05f;
constexpr float kRibbonOverhang = 0.13f;  // of a button's width, right of the hint button
constexpr float kTitleHeight = 0.6f;
constexpr float kStarSpacing = 0.55f, kStarsWidth = 1.7f;
constexpr float kBannerShare = 1.0f / 11.0f;  // of the screen's height, a little more than the strip
}  // namespace hud_sizes

HudLayout ComputeHudLayout(const HudLayoutInput& in);

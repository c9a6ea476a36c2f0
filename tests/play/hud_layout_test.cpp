// The heads-up display and bar fit every screen shape from 3:4 to 9:21 and keep clear of the banner.
#include <gtest/gtest.h>

#include "play/hud_layout.h"

namespace {

using namespace hud_sizes;

struct Screen {
  int w, h;
  float fov;  // as the controller sets it for the shape
};

TEST(HudLayout, EverythingStaysOnScreenAndAboveTheBanner) {
  const Screen screens[] = {{1536, 2048, 57.0f}, {540, 960, 50.0f},         {540, 1000, 56.0f},
                            {720, 1600, 56.0f},  {1080, 2400, 56.0f},       {900, 2100, 56.0f}};
  for (const Screen& s : screens) {
    for (auto [banner, editor] : {std::pair{true, false}, std::pair{false, false}, std::pair{true, true}}) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + (banner ? " banner" : "") +
                   (editor ? " editor" : ""));
      HudLayoutInput in;
      in.editorButton = editor;
      in.aspect = static_cast<float>(s.w) / static_cast<float>(s.h);
      in.fieldOfView = s.fov;
      in.bannerShown = banner;
      const HudLayout l = ComputeHudLayout(in);
      auto inside = [&](glm::vec2 c, glm::vec2 size) {
        EXPECT_LE(std::abs(c.x) + 0.5f * size.x, l.halfWidth) << c.x;
        EXPECT_LE(std::abs(c.y) + 0.5f * size.y, l.halfHeight) << c.y;
      };
      const glm::vec2 panel = glm::vec2(kPanelWidth, kPanelHeight) * l.hudScale;
      inside(l.levelPanel, panel);
      inside(l.movesPanel, panel);
      // The two panels and the stars between them do not overlap.
      EXPECT_GT(l.movesPanel.x - l.levelPanel.x, panel.x + kStarsWidth * l.hudScale * 0.9f);
      const float b = kButton * l.buttonScale;
      for (int i = 0; i < 4; ++i) inside(l.buttons[i], glm::vec2(b));
      EXPECT_LE(l.buttons[3].x + 0.5f * b + kRibbonOverhang * b, l.halfWidth);
      for (int i = 0; i < 3; ++i) EXPECT_LT(l.buttons[i].x + 0.5f * b, l.buttons[i + 1].x - 0.5f * b);
      if (editor) {
        // A test play's editor button: in the bar's row, clear of the pause button.
        inside(l.editorButton, glm::vec2(b));
        EXPECT_FLOAT_EQ(l.editorButton.y, l.buttons[0].y);
        EXPECT_LT(l.editorButton.x + 0.5f * b, l.buttons[0].x - 0.5f * b);
      }
      const float bannerTop = -l.halfHeight + (banner ? 2.0f * l.halfHeight * kBannerShare : 0.0f);
      EXPECT_GE(l.buttons[0].y - 0.5f * b, bannerTop);
      // A card fits inside the view at its depth.
      const float cardHalfH = in.cardDepth * std::tan(glm::radians(s.fov) * 0.5f);
      EXPECT_LE(in.tallestCard * l.cardScale * 0.5f, cardHalfH);
      EXPECT_LE(in.widestCard * l.cardScale * 0.5f, cardHalfH * in.aspect);
    }
  }
}

}  // namespace

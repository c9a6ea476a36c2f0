// The heads-up display and bar layout per screen shape.
#include "play/hud_layout.h"

#include <algorithm>
#include <cmath>

using namespace hud_sizes;

HudLayout ComputeHudLayout(const HudLayoutInput& in) {
  HudLayout l;
  const float tanHalf = std::tan(glm::radians(in.fieldOfView) * 0.5f);
  const float H = in.hudDepth * tanHalf;
  const float W = H * in.aspect;
  l.halfWidth = W;
  l.halfHeight = H;
  const float margin = std::max(0.12f, 0.05f * W);

  // Top: the pack title, then the two panels with the stars between them.
  l.hudScale = std::min(1.0f, (2.0f * W - 2.0f * margin) / (2.0f * kPanelWidth + kStarsWidth + 0.2f));
  const float s = l.hudScale;
  l.packTitle = {0.0f, H - margin - 0.5f * kTitleHeight * s};
  const float panelY = l.packTitle.y - 0.5f * kTitleHeight * s - 0.1f * s - 0.5f * kPanelHeight * s;
  const float panelX = W - margin - 0.5f * kPanelWidth * s;
  l.levelPanel = {-panelX, panelY};
  l.movesPanel = {panelX, panelY};
  l.stars = {glm::vec2(-kStarSpacing * s, panelY - 0.05f * s), glm::vec2(0.0f, panelY + 0.1f * s),
             glm::vec2(kStarSpacing * s, panelY - 0.05f * s)};
  const float textY = panelY - 0.5f * kPanelHeight * s - 0.3f * s;
  l.targetText = {-panelX + 0.2f * s, textY};
  l.bestText = {panelX - 0.2f * s, textY};

  // Bottom: four buttons (five in a test play) spread over the width, above the banner's strip
  // when adverts show. The hint counter's ribbon reaches past the last button's right edge.
  const int slots = in.editorButton ? 5 : 4;
  const float gap = 0.25f;
  l.buttonScale = std::min(1.0f, (2.0f * W - 2.0f * margin - static_cast<float>(slots - 1) * gap) /
                                     ((static_cast<float>(slots) + kRibbonOverhang) * kButton));
  const float b = kButton * l.buttonScale;
  const float bottom = -H + (in.bannerShown ? 2.0f * H * kBannerShare : 0.0f) + margin;
  const float step = b + gap;
  const float shift = -0.5f * kRibbonOverhang * b;
  auto slot = [&](int i) {
    return glm::vec2((static_cast<float>(i) - 0.5f * static_cast<float>(slots - 1)) * step + shift, bottom + 0.5f * b);
  };
  const int first = in.editorButton ? 1 : 0;
  for (int i = 0; i < 4; ++i) l.buttons[i] = slot(first + i);
  l.editorButton = slot(0);

  // Cards: whole inside the view at their own depth.
  const float cardH = in.cardDepth * tanHalf;
  const float cardW = cardH * in.aspect;
  l.cardScale = std::min({1.0f, 2.0f * cardW * 0.94f / in.widestCard, 2.0f * cardH * 0.92f / in.tallestCard});
  return l;
}

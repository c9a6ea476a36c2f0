// The result card's offer in the real play scene: its button's wiggle restarts from rest when the
// card has slid in, sits flat on the card, and the hint icon bumps.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "menus/attention_effects.h"
#include "play/end_game_ui.h"
#include "tests/support/game_scene.h"

namespace {

using testing_support::GameScene;
using testing_support::TempDir;

constexpr const char* kCard = "Main Camera/Cards/ResultCard";

float AngleBetween(const glm::quat& a, const glm::quat& b) { return glm::angle(glm::normalize(a * glm::inverse(b))); }

TEST(ResultCardAttention, TheOffersWiggleRestartsWhenTheCardHasSlidInAndTheHintIconBumps) {
  TempDir data;
  GameScene g(data.str());
  ScriptedAdsSdk& sdk = g.ScriptAdverts();
  sdk.rewardedVideoAvailable = true;
  g.Start(1, 1, 4);  // no key on level 4: the offer takes the key panel's place
  ASSERT_TRUE(g.WaitForPlay());
  g.controller().movesCounter = g.controller().levelInfo.MinMoves;
  g.controller().SetGameState(GameState::Finish);
  EndGameUI& card = *g.Find(kCard)->GetComponent<EndGameUI>();
  ASSERT_TRUE(g.StepUntil([&] { return card.isMoving; }, 240));
  ASSERT_TRUE(card.showRewardedHintPanel);

  engine::GameObject& watch = *g.Find(std::string(kCard) + "/HintPanel/Watch");
  IconJiggle* wiggle = watch.GetComponent<IconJiggle>();
  ASSERT_NE(wiggle, nullptr);
  // Caught mid-wiggle while the card slides in (once the offer shown with the card has started).
  g.Step(2);
  ASSERT_TRUE(card.isMoving);
  wiggle->iconJiggling = true;
  wiggle->currentTimeJiggle = 0.5f;
  g.Frame();
  EXPECT_GT(AngleBetween(watch.transform().localRotation, wiggle->origIconRotation), 1e-4f);
  ASSERT_TRUE(g.StepUntil([&] { return !card.isMoving; }, 60));

  // Arrived: back at rest, and a full second of rest starts now.
  EXPECT_FALSE(wiggle->iconJiggling);
  EXPECT_GT(wiggle->currentTimeJiggle, 0.95f);
  EXPECT_LT(AngleBetween(watch.transform().rotation(), card.transform().rotation()), 1e-3f);
  g.Step(55);
  EXPECT_FALSE(wiggle->iconJiggling);
  float turned = 0.0f;
  for (int i = 0; i < 60; ++i) {
    g.Frame();
    turned = std::max(turned, glm::degrees(AngleBetween(watch.transform().rotation(), card.transform().rotation())));
  }
  EXPECT_GT(turned, 0.5f);  // then it wiggles, about the view axis and within its few degrees
  EXPECT_LE(turned, 4.01f);

  // The hint icon beside it bumps up by its offset and no further.
  engine::GameObject& icon = *g.Find(std::string(kCard) + "/HintPanel/HintIcon");
  ASSERT_NE(icon.GetComponent<PositionClickableJiggle>(), nullptr);
  const glm::vec3 rest = icon.GetComponent<PositionClickableJiggle>()->origPosition;
  float highest = 0.0f;
  for (int i = 0; i < 150; ++i) {
    g.Frame();
    highest = std::max(highest, icon.transform().localPosition.y - rest.y);
  }
  EXPECT_GT(highest, 0.05f);
  EXPECT_LE(highest, 0.08f + 1e-4f);
}

}  // namespace

// The tutorial card and the hint shop as the controller uses them: the card's texts, OK, close X and
// back key, one overlay across refills; the shop's counter, close and back key.
#include <gtest/gtest.h>

#include <vector>

#include "tests/play/screens_fixture.h"

namespace {

using screens_testing::ExpectNear;
using D = UIHelpers::CurrentDialog;

// Every test starts with the screens loaded and one frame run, then drives the dialog and the shop
// by calls, taps and back-key presses. The fixture's callbacks only record the card types they
// receive in okays and closes, so whatever hides or moves on screen is the doing of the dialog or
// shop itself. Both screens share the dark overlay and UIHelpers::CurrentDialogActive, which says
// who owns the back key; the tests follow how these are taken on showing and given back on
// leaving.
class Cards : public screens_testing::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    LoadScreens();
    Step();
    dialog = &Get<GameDialog>("Dialog");
    shop = &Get<ShopGameUI>("Shop");
    overlay = &Get<DarkOverlay>("Overlay");
    // A single slot: assigning replaces the receiver and nullptr removes it. closeButtonPressed
    // instead takes listeners through Add, each with its owner.
    dialog->okayButtonPressed = [this](DialogSetType t) { okays.push_back(t); };
    dialog->closeButtonPressed.Add(this, [this](DialogSetType t) { closes.push_back(t); });
  }
  // Runs frames until the slide ends, so later taps and checks meet a card at rest.
  void ShowAndWait(DialogSetType type, bool closeX = false) {
    dialog->ShowDialog(type, closeX);
    StepUntil([&] { return !dialog->isAnimating; });
  }

  GameDialog* dialog = nullptr;
  ShopGameUI* shop = nullptr;
  DarkOverlay* overlay = nullptr;
  std::vector<DialogSetType> okays, closes;
};

TEST_F(Cards, EveryCardTypeHasItsTitleAndText) {
  struct Row {
    DialogSetType type;
    const char* title;
    const char* text;
  };
  using T = DialogSetType;
  const std::vector<Row> rows = {
      {T::MovingLevel, "MOVING TILES", "USE TILE TO CARRY THE BALL"},
      {T::Spring, "REVERSE SPRINGS", "SPRING REVERSES BALL DIRECTION"},
      {T::Temple, "TELEPORTERS", "ENTER PYRAMID TO TELEPORT BALL"},
      {T::SwitchesAndToggles, "SWITCHES", "ROLL PAST SWITCH TO ROTATE TILES"},
      {T::Ice, "SLIDING TILES", "ICE TILES SLIDE UNTIL IT HITS ANOTHER"},
      {T::Car, "MOVING CARS", "SHIFT CAR WITH TILE TO GUIDE IT HOME"},
      {T::TryMultiBall, "UNLOCK", "YOU HAVE ENOUGH KEYS. LET'S TRY MULTI-BALL."},
      {T::TryPyramid, "UNLOCK", "YOU HAVE ENOUGH KEYS. LET'S TRY PYRAMIDS."},
      {T::MultiBall, "MULTI-BALL", "SOLVE MULTIPLE PATHS"},
      {T::HintLevel, "HINTS", "USE HINTS WHEN YOU GET STUCK."},
      {T::FastForward, "FAST FORWARD", "HOLD FAST FORWARD BUTTON TO SPEED UP."},
      {T::FastForwardClassic, "FAST FORWARD", "HOLD FAST FORWARD BUTTON TO SPEED UP."},
      {T::FastForwardTemple, "FAST FORWARD", "HOLD FAST FORWARD BUTTON TO SPEED UP."},
      {T::HowToPlay, "HOW TO PLAY", "GUIDE THE BALL TO THE RED FINISH TILE"},
      {T::None, "", ""},
      {static_cast<T>(15), "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title);
    // No hide comes between rows, so from the second row on this refills a card that is already
    // up. The texts must change at once, because no frame runs before they are read.
    dialog->ShowDialog(r.type, false);
    EXPECT_EQ(TextOf("Dialog/Title"), r.title);
    EXPECT_EQ(TextOf("Dialog/Text"), r.text);
    // An empty title marks a row without a card. There GetDialog must answer None, so the value 15
    // comes back as None and not as itself.
    EXPECT_EQ(GameDialog::GetDialog(r.type).dialogType, *r.title ? r.type : T::None);
  }
}

TEST_F(Cards, TheCardSlidesInFromTheRightAndOwnsTheBackKey) {
  dialog->ShowDialog(DialogSetType::HintLevel, false);
  EXPECT_TRUE(dialog->isShowing);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::GameTutorialDialog);
  EXPECT_TRUE(overlay->isShowing);
  EXPECT_FALSE(Obj("Dialog/CloseX").activeSelf());
  Step();
  // The first frame still has the card at its starting point, 25 units right of the anchor.
  ExpectNear(Pos("Dialog"), Pos("DialogAnchor") + glm::vec3(25, 0, 0));
  const int frames = StepUntil([&] { return !dialog->isAnimating; });
  // The extra frame is the Step above, which already used up part of the half-second slide. The
  // tolerance of one and a half frames absorbs the rounding to whole frames.
  EXPECT_NEAR((frames + 1) * kDt, 0.5f, 1.5f * kDt);
  ExpectNear(Pos("Dialog"), Pos("DialogAnchor"));
}

TEST_F(Cards, ARefillWhileShowingChangesTheTextWithoutASecondSlideOrOverlay) {
  // The first slide must be over, or isAnimating would still be true from it after the refill.
  ShowAndWait(DialogSetType::HintLevel);
  dialog->ShowDialog(DialogSetType::FastForward, false);
  EXPECT_FALSE(dialog->isAnimating);
  EXPECT_FALSE(overlay->wasAlreadyShowing);
  EXPECT_EQ(TextOf("Dialog/Title"), "FAST FORWARD");
  EXPECT_EQ(dialog->curShowingDialogType, DialogSetType::FastForward);
  // One hide takes the one overlay away.
  dialog->HideDialog();
  // The overlay and the back key are released inside HideDialog, before the card has slid away. It
  // ends 100 units right of the anchor, farther out than the 25 it came in from.
  EXPECT_FALSE(overlay->isShowing);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::None);
  StepUntil([&] { return !dialog->isAnimating; });
  ExpectNear(Pos("Dialog"), Pos("DialogAnchor") + glm::vec3(100, 0, 0));
}

TEST_F(Cards, OkAndTheBackKeyReportTheTypeAndLeaveTheHidingToTheReceiver) {
  ShowAndWait(DialogSetType::Ice);
  Tap("Dialog/Ok");
  EXPECT_EQ(okays, std::vector<DialogSetType>{DialogSetType::Ice});
  // The receiver only recorded the tap, so a card still showing proves that OK does not hide it.
  // OK also leaves the back key with the card, unlike the back key press below.
  EXPECT_TRUE(dialog->isShowing);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::GameTutorialDialog);

  const int clicks = Plays("Click");
  Back();
  EXPECT_EQ(okays, (std::vector<DialogSetType>{DialogSetType::Ice, DialogSetType::Ice}));
  EXPECT_EQ(Plays("Click"), clicks + 1);
  EXPECT_TRUE(dialog->isShowing);                      // still on screen
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::None);  // but the back key is given back
  Back();
  EXPECT_EQ(okays.size(), 2u);  // no longer the card's

  // With no receiver the back key only clicks and gives the key back.
  dialog->okayButtonPressed = nullptr;
  // Set by hand because the earlier press gave the key away and the card has not been shown again
  // since.
  UIHelpers::CurrentDialogActive = D::GameTutorialDialog;
  // Gives the back key time to re-arm; a press ignored during its wait would leave the owner
  // unchanged and fail the check below.
  Steps(20);
  Back();
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::None);
  EXPECT_TRUE(dialog->isShowing);
}

TEST_F(Cards, TheCloseXHidesTheCardAndReportsTheType) {
  ShowAndWait(DialogSetType::HintLevel, true);
  EXPECT_TRUE(Obj("Dialog/CloseX").activeSelf());
  Tap("Dialog/CloseX");
  EXPECT_EQ(closes, std::vector<DialogSetType>{DialogSetType::HintLevel});
  EXPECT_TRUE(okays.empty());
  // The listener does not hide anything, so here, unlike with OK, the dialog hides itself and
  // takes the overlay along.
  EXPECT_FALSE(dialog->isShowing);
  EXPECT_FALSE(overlay->isShowing);
}

TEST_F(Cards, TheHintShopShowsTheHintStockAndClosesByButtonOrBackKey) {
  // Both passes use the same shop, so the second also shows that it can be opened again after
  // closing.
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "close button");
    UIHelpers::CurrentDialogActive = D::GameHintShop;  // as the controller sets it
    shop->isOnGameMenu = true;
    shop->Initialise();
    standIn->state = GameState::Paused;
    EXPECT_EQ(TextOf("Shop/Count"), std::to_string(GameSaveState::Instance().GetCurrentHints()));
    EXPECT_TRUE(overlay->isShowing);
    // The slide must finish first, so that the button is tapped at its resting place.
    StepUntil([&] { return !shop->isMoving; });
    ExpectNear(Pos("Shop"), Pos("ShopAnchor"));
    if (byBackKey)
      Back();
    else
      Tap("Shop/Back");
    EXPECT_FALSE(shop->isOnScreen);
    EXPECT_FALSE(overlay->isShowing);
    EXPECT_EQ(UIHelpers::CurrentDialogActive, D::None);
    Step();  // off screen at once, no slide
    EXPECT_FALSE(shop->isMoving);
    // The shop waits 25 units left of its anchor, on the opposite side from the card.
    ExpectNear(Pos("Shop"), Pos("ShopAnchor") - glm::vec3(25, 0, 0));
  }
}

}  // namespace

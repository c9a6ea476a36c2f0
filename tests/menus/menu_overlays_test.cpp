// The menu's overlays over what they really open from: the key shop over the locked-pack dialog
// (its buttons, the back key, the advert of its video and the dialog's return), and an advert over
// the hint shop of theme select.
#include "tests/menus/menu_scene.h"

#include "levels/game_save_state.h"
#include "play/shop_game_ui.h"
#include "rewards/shops/shop_game_ui_keys.h"
#include "tests/support/overlay_checks.h"

namespace {

using menu_testing::MenuScene;
using D = UIHelpers::CurrentDialog;

class KeyShopOverLockedPack : public ::testing::Test {
 protected:
  ShopGameUIKeys& shop() { return *m.Find("Cards/KeyShop")->GetComponent<ShopGameUIKeys>(); }
  // Normal 2 (nine keys) pressed with two keys, once a video has loaded.
  void OpenDialog() {
    GameSaveState::Instance().SetCurrentKeys(2);
    m.Open();
    m.Tap("TurntableUI/ThemePlay");
    m.Step(30);
    m.Tap("PackButton2");
    m.Step(90);
  }
  // Its unlock button asks for the key shop.
  void OpenShop() {
    OpenDialog();
    m.Tap("LockedPackDialog/Unlock", 20);
    ASSERT_TRUE(shop().isOnScreen);
    ASSERT_FALSE(shop().waitingForVideoToLoad);
  }
  // While both cards are drawn and meet on screen, one stands wholly in front of the other.
  bool OneInFront() {
    const engine::Camera& cam = *engine::Camera::main();
    engine::GameObject* dialog = m.Find("LockedPackDialog");
    engine::GameObject* keys = m.Find("Cards/KeyShop");
    const auto a = testing_support::SpanOf(*dialog, cam), b = testing_support::SpanOf(*keys, cam);
    if (a.empty() || b.empty()) return true;
    if (!testing_support::MeetOnScreen(a, b, 1080.0f, 1920.0f)) return true;
    return testing_support::WhollyInFront(a, b) || testing_support::WhollyInFront(b, a);
  }
  testing_support::TempDir data;
  MenuScene m{data.str()};
};

TEST_F(KeyShopOverLockedPack, OneCardIsInFrontAtEveryMomentOfTheWayThereAndBack) {
  OpenDialog();
  m.Play("1 tap LockedPackDialog/Unlock\n", 0);
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(OneInFront()) << "opening, frame " << i;
    m.Frame();
  }
  ASSERT_TRUE(shop().isOnScreen);
  // The video, watched to its end, and the advert closed: the key flies, the shop slides away
  // and the dialog comes back in front of it.
  m.Tap("Cards/KeyShop/Video", 0);
  ASSERT_NE(m.Find("Main Camera/AdvertCard"), nullptr);
  m.StepSeconds(5.5f);
  m.Tap("AdvertClose", 0);
  for (int i = 0; i < 90; ++i) {
    EXPECT_TRUE(OneInFront()) << "closing, frame " << i;
    m.Frame();
  }
  EXPECT_EQ(GameSaveState::Instance().GetCurrentKeys(), 3);
  EXPECT_FALSE(shop().isOnScreen);
  EXPECT_TRUE(m.dialog().isOnScreen);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::MenuPackAndLevelSelect);
}

TEST_F(KeyShopOverLockedPack, TheShopsButtonsAndBackKeyAreItsOwnAndTheDialogsComeBack) {
  for (bool byBackKey : {true, false}) {
    SCOPED_TRACE(byBackKey ? "back key" : "back button");
    OpenShop();
    // Beneath the shop the dialog's buttons are dead.
    m.Tap("LockedPackDialog/Close");
    m.Tap("LockedPackDialog/Preview");
    EXPECT_EQ(m.scene(), "SceneMenu");
    EXPECT_TRUE(shop().isOnScreen);
    if (byBackKey)
      m.Back(20);
    else
      m.Tap("Cards/KeyShop/Back", 20);
    EXPECT_FALSE(shop().isOnScreen);
    EXPECT_TRUE(m.dialog().isOnScreen);
    EXPECT_EQ(UIHelpers::CurrentDialogActive, D::MenuPackLockedDialog);
    // The key was the shop's alone: the dialog is still up, and now takes the next one.
    m.Back(20);
    EXPECT_FALSE(m.dialog().isOnScreen);
    EXPECT_FALSE(m.eng().quitRequested());
  }
}

TEST_F(KeyShopOverLockedPack, TheBackKeyUnderTheAdvertClosesTheAdvertAndTheShopStays) {
  OpenShop();
  m.Tap("Cards/KeyShop/Video", 0);
  ASSERT_NE(m.Find("Main Camera/AdvertCard"), nullptr);
  m.StepSeconds(5.5f);
  m.Back(0);
  EXPECT_EQ(m.Find("Main Camera/AdvertCard"), nullptr);
  EXPECT_TRUE(shop().isOnScreen);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::MenuKeyShop);
  m.Step(60);  // the watched video's key lands and the shop closes itself
  EXPECT_EQ(GameSaveState::Instance().GetCurrentKeys(), 3);
  EXPECT_TRUE(m.dialog().isOnScreen);
}

TEST(HintShopInTheMenu, TheBackKeyUnderTheAdvertClosesTheAdvertAndTheShopStays) {
  testing_support::TempDir data;
  MenuScene m(data.str());
  m.Open();
  m.Step(90);  // a video has loaded
  m.Tap("ShopButton", 20);
  ShopGameUI& shop = *m.Find("Cards/HintShop")->GetComponent<ShopGameUI>();
  ASSERT_TRUE(shop.isOnScreen);
  const int hints = GameSaveState::Instance().GetCurrentHints();
  m.Tap("Cards/HintShop/Video", 0);
  ASSERT_NE(m.Find("Main Camera/AdvertCard"), nullptr);
  m.Back(0);  // during the video
  EXPECT_EQ(m.Find("Main Camera/AdvertCard"), nullptr);
  m.Step(30);
  EXPECT_TRUE(shop.isOnScreen);
  EXPECT_EQ(GameSaveState::Instance().GetCurrentHints(), hints);
  EXPECT_FALSE(m.eng().quitRequested());
  m.Back(3);  // now the shop's
  EXPECT_FALSE(shop.isOnScreen);
  EXPECT_FALSE(m.eng().quitRequested());
}

}  // namespace

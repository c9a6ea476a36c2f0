// Scene fields of the play scene's cards.
#include "play/play_screens.h"

#include "engine/audio/audio.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/render/text.h"
#include "play/dark_overlay.h"
#include "play/end_game_pack_complete_ui.h"
#include "play/end_game_ui.h"
#include "play/floating_text_riser.h"
#include "play/game_controller.h"
#include "play/game_dialog.h"
#include "play/game_screen_capture_controller.h"
#include "play/language_menu_ui.h"
#include "play/pause_menu.h"
#include "play/progress_bar.h"
#include "play/rate_prompt_screen.h"
#include "play/star_shape.h"
#include "platform/ads/ads_manager.h"
#include "play/settings_menu_ui.h"
#include "play/shop_game_ui.h"
#include "platform/rewarded/rewarded_video_source.h"

// Gives the component registry, for each card and small part of the play scene, the string it goes
// by and the keys under which its members can be filled. Register<T> opens an entry, and the
// chained Field calls each pair a string with a pointer to member. The compiler checks only the
// pointer: renaming a member without its string still builds, while changing a string cuts the
// link to scene data that uses the old one. Members not listed, such as slide timers and state
// flags, start from the defaults in their headers.
void RegisterPlayScreenComponents(engine::ComponentRegistry& registry) {
  using G = GameScreenCaptureController;
  // The alias G stands for the class in the template argument and in all eight member pointers,
  // but not in the string, so pointing G at another class would leave the old key behind.
  registry.Register<G>("GameScreenCaptureController")
      .Field("activeCamera", &G::activeCamera)
      .Field("cameraClassic", &G::cameraClassic)
      .Field("cameraMulti", &G::cameraMulti)
      .Field("cameraPyramid", &G::cameraPyramid)
      .Field("cameraCar", &G::cameraCar)
      .Field("cameraIce", &G::cameraIce)
      .Field("buttonMenu", &G::buttonMenu)
      .Field("buttonRestart", &G::buttonRestart);
  registry.Register<StarShape>("StarShape")
      .Field("outerRadius", &StarShape::outerRadius)
      .Field("innerRadius", &StarShape::innerRadius)
      .Field("depth", &StarShape::depth)
      .Field("points", &StarShape::points);
  // The fill is written straight into this transform's x scale, so the bar has to look full at x
  // scale 1. A value of 0.25 shows a quarter, and 1.3 is clamped and shows no more than 1.
  registry.Register<ProgressBar>("ProgressBar").Field("barTransform", &ProgressBar::barTransform);
  registry.Register<FloatingTextRiser>("FloatingTextRiser")
      .Field("floatDelay", &FloatingTextRiser::floatDelay)
      .Field("riseSpeed", &FloatingTextRiser::riseSpeed);
  // The link between the pause card and the settings dialog is set from both ends: settingsUI
  // here, and the pauseMenu reference in the dialog's play-scene copy, through which closing the
  // settings hands back to this card.
  registry.Register<PauseMenu>("PauseMenu")
      .Field("gameController", &PauseMenu::gameController)
      .Field("settingsUI", &PauseMenu::settingsUI)
      .Field("activePosReference", &PauseMenu::activePosReference)
      .Field("darkOverlay", &PauseMenu::darkOverlay)
      .Field("mainMenuButton", &PauseMenu::mainMenuButton)
      .Field("resumeButton", &PauseMenu::resumeButton)
      .Field("settingsButton", &PauseMenu::settingsButton)
      .Field("buttonSound", &PauseMenu::buttonSound)
      .Field("dingSound", &PauseMenu::dingSound);
  // The settings and language dialogs go into the same registry here, so whoever calls this
  // function already has both, and a separate call on that registry would register them a second
  // time.
  RegisterSettingsAndLanguageDialogs(registry);
  // Most of these members, from gameController to dingSound, are declared in RewardShopPanel, so
  // Field has to accept a pointer to a base class member. packHints has no key, which leaves the
  // grant at the 1 hint set in the header, and isOnGameMenu is missing because the opener sets it.
  registry.Register<ShopGameUI>("ShopGameUI")
      .Field("gameController", &ShopGameUI::gameController)
      .Field("menuController", &ShopGameUI::menuController)
      .Field("adManager", &ShopGameUI::adManager)
      .Field("activePosReference", &ShopGameUI::activePosReference)
      .Field("darkOverlay", &ShopGameUI::darkOverlay)
      .Field("hintObject", &ShopGameUI::hintObject)
      .Field("hintText", &ShopGameUI::hintText)
      .Field("freeHintVideoButton", &ShopGameUI::freeHintVideoButton)
      .Field("freeHintVideoButtonText", &ShopGameUI::freeHintVideoButtonText)
      .Field("backButton", &ShopGameUI::backButton)
      .Field("videoLoadingSymbol", &ShopGameUI::videoLoadingSymbol)
      .Field("playVideoIcon", &ShopGameUI::playVideoIcon)
      .Field("buttonSound", &ShopGameUI::buttonSound)
      .Field("dingSound", &ShopGameUI::dingSound);
  // The anchor's key is activePositionRef in this entry, while the pause, shop, pack complete and
  // result cards use activePosReference. The two are not interchangeable in scene data.
  registry.Register<GameDialog>("GameDialog")
      .Field("showCloseXButton", &GameDialog::showCloseXButton)
      .Field("darkOverlay", &GameDialog::darkOverlay)
      .Field("activePositionRef", &GameDialog::activePositionRef)
      .Field("titleText", &GameDialog::titleText)
      .Field("dialogText", &GameDialog::dialogText)
      .Field("dialogTextShadow", &GameDialog::dialogTextShadow)
      .Field("dialogImage", &GameDialog::dialogImage)
      .Field("okayButton", &GameDialog::okayButton)
      .Field("closeButtonX", &GameDialog::closeButtonX)
      .Field("buttonSound", &GameDialog::buttonSound);
  // This card and EndGameUI have no darkOverlay or gameController key, unlike the pause card and
  // the shop, so neither can be given those two references through its entry.
  registry.Register<EndGamePackCompleteUI>("EndGamePackCompleteUI")
      .Field("activePosReference", &EndGamePackCompleteUI::activePosReference)
      .Field("menuButton", &EndGamePackCompleteUI::menuButton)
      .Field("buttonSound", &EndGamePackCompleteUI::buttonSound)
      .Field("celebrateSound", &EndGamePackCompleteUI::celebrateSound)
      .Field("titleText", &EndGamePackCompleteUI::titleText)
      .Field("packNameText", &EndGamePackCompleteUI::packNameText)
      .Field("explodingStars", &EndGamePackCompleteUI::explodingStars);
  // The ad reference is keyed adsManager here but adManager in ShopGameUI. The three stars are
  // separate numbered members and not a list, so a further star would need its own member and its
  // own Field line.
  registry.Register<EndGameUI>("EndGameUI")
      .Field("activePosReference", &EndGameUI::activePosReference)
      .Field("adsManager", &EndGameUI::adsManager)
      .Field("gameDialog", &EndGameUI::gameDialog)
      .Field("rateMePrompt", &EndGameUI::rateMePrompt)
      .Field("keyParticles", &EndGameUI::keyParticles)
      .Field("hintParticles", &EndGameUI::hintParticles)
      .Field("rewardedHintButtonParticles", &EndGameUI::rewardedHintButtonParticles)
      .Field("keyAddedText", &EndGameUI::keyAddedText)
      .Field("endGameStar1", &EndGameUI::endGameStar1)
      .Field("endGameStar2", &EndGameUI::endGameStar2)
      .Field("endGameStar3", &EndGameUI::endGameStar3)
      .Field("menuButton", &EndGameUI::menuButton)
      .Field("restartButton", &EndGameUI::restartButton)
      .Field("nextLevelButton", &EndGameUI::nextLevelButton)
      .Field("rewardedHintButton", &EndGameUI::rewardedHintButton)
      .Field("rewardedHintButtonDisabled", &EndGameUI::rewardedHintButtonDisabled)
      .Field("magicDust", &EndGameUI::magicDust)
      .Field("hintIcon", &EndGameUI::hintIcon)
      .Field("floatingHintText", &EndGameUI::floatingHintText)
      .Field("rewardedHintTitle", &EndGameUI::rewardedHintTitle)
      .Field("rewardedHintText", &EndGameUI::rewardedHintText)
      .Field("rewardedHintWatchAdText", &EndGameUI::rewardedHintWatchAdText)
      .Field("hintCounter", &EndGameUI::hintCounter)
      .Field("titleText", &EndGameUI::titleText)
      .Field("targetMovesText", &EndGameUI::targetMovesText)
      .Field("moveCountText", &EndGameUI::moveCountText)
      .Field("moveCountTextShadow", &EndGameUI::moveCountTextShadow)
      .Field("keyNumText", &EndGameUI::keyNumText)
      .Field("levelProgressText", &EndGameUI::levelProgressText)
      .Field("buttonSound", &EndGameUI::buttonSound)
      .Field("dingSound", &EndGameUI::dingSound)
      .Field("keyDingSound", &EndGameUI::keyDingSound)
      .Field("progressTickerSound", &EndGameUI::progressTickerSound)
      .Field("buttonsPanel", &EndGameUI::buttonsPanel)
      .Field("keyPanel", &EndGameUI::keyPanel)
      .Field("rewardedHintPanel", &EndGameUI::rewardedHintPanel)
      .Field("keyProperObject", &EndGameUI::keyProperObject)
      .Field("levelProgressBar", &EndGameUI::levelProgressBar)
      .Field("raisedBy", &EndGameUI::raisedBy);
}

// The reward screens' scene fields.
#include "rewards/register_reward_components.h"

#include "engine/audio/audio.h"
#include "engine/core/registry.h"
#include "engine/render/text.h"
#include "localisation/game_language.h"
#include "platform/achievements/achievements_list.h"
#include "platform/ads/ads_manager.h"
#include "platform/rewarded/ads_rewarded_videos.h"
#include "play/dark_overlay.h"
#include "play/game_controller.h"
#include "rewards/mystery_box/mystery_box_controller.h"
#include "platform/achievements/game_center_plugin_manager.h"
#include "play/shop_game_ui.h"
#include "rewards/preview/reward_preview.h"
#include "rewards/shops/shop_game_ui_keys.h"

// Tells the component registry which reward-screen types exist and which of their members can be
// set by name. Each Register call ties a type name to a class and each Field call ties a string to
// a member pointer, so scene data can create the component and fill its references before the
// component runs. The function also installs the achievements list's translation hook, whose
// lookup runs when a label is asked for and not at registration.
void RegisterRewardComponents(engine::ComponentRegistry& r) {
  // The achievements screen speaks the game's language.
  AchievementsList::localise = [](const std::string& english) { return GameLanguage::LocalizedText(english); };

  // The rewarded-video component takes a single reference from the scene, the advert manager it
  // works with.
  r.Register<AdsRewardedVideos>("AdsRewardedVideos").Field("adsManager", &AdsRewardedVideos::adsManager);

  using M = MysteryBoxController;
  // The strings are the contract with the scene data and match the member names. Renaming a member
  // leaves its string as it was, and changing a string means changing the scenes that use it.
  r.Register<M>("MysteryBoxController")
      .Field("adManager", &M::adManager)
      .Field("music", &M::music)
      .Field("boomSound", &M::boomSound)
      .Field("kaChingSound", &M::kaChingSound)
      .Field("rumbleSound", &M::rumbleSound)
      .Field("itemLandSound", &M::itemLandSound)
      .Field("openSound", &M::openSound)
      .Field("clickSound", &M::clickSound)
      .Field("timerPanel", &M::timerPanel)
      .Field("titleRibbon", &M::titleRibbon)
      .Field("titleRibbonActiveRef", &M::titleRibbonActiveRef)
      .Field("titleTextPick", &M::titleTextPick)
      .Field("titleTextWait", &M::titleTextWait)
      .Field("subTitleText", &M::subTitleText)
      .Field("closeButton", &M::closeButton)
      .Field("backButton", &M::backButton)
      .Field("skipButton", &M::skipButton)
      .Field("playerKeyText", &M::playerKeyText)
      .Field("playerHintText", &M::playerHintText)
      .Field("playerKeyIcon", &M::playerKeyIcon)
      .Field("playerHintIcon", &M::playerHintIcon)
      .Field("boxes", &M::boxes)
      .Field("boxTops", &M::boxTops)
      .Field("boxSunRays", &M::boxSunRays)
      .Field("boxLights", &M::boxLights)
      .Field("prizeIcons", &M::prizeIcons)
      .Field("iconTexts", &M::iconTexts)
      .Field("keyIconParticle", &M::keyIconParticle)
      .Field("hintIconParticle", &M::hintIconParticle);

  using K = ShopGameUIKeys;
  // Members such as menuController and darkOverlay are inherited from the shop panel base and are
  // still named through K. packKeys, gameTheme and gamePack are left out: the first keeps its
  // in-class value of one key, and the other two are set in code by the menu.
  r.Register<K>("ShopGameUIKeys")
      .Field("menuController", &K::menuController)
      .Field("adManager", &K::adManager)
      .Field("activePosReference", &K::activePosReference)
      .Field("darkOverlay", &K::darkOverlay)
      .Field("backButton", &K::backButton)
      .Field("videoLoadingSymbol", &K::videoLoadingSymbol)
      .Field("playVideoIcon", &K::playVideoIcon)
      .Field("buttonSound", &K::buttonSound)
      .Field("dingSound", &K::dingSound)
      .Field("pack1ButtonFreeVideo", &K::pack1ButtonFreeVideo)
      .Field("pack1Text", &K::pack1Text)
      .Field("pack1PriceText", &K::pack1PriceText)
      .Field("curKeyText", &K::curKeyText)
      .Field("keyTransform", &K::keyTransform)
      .Field("keyCountIcon", &K::keyCountIcon);

  using P = RewardPreview;
  // The shop and achievements references may stay empty, because Update tests each one before
  // using it.
  r.Register<P>("RewardPreview")
      .Field("hintShop", &P::hintShop)
      .Field("keyShop", &P::keyShop)
      .Field("gamecenterManager", &P::gamecenterManager)
      .Field("hintShopButton", &P::hintShopButton)
      .Field("keyShopButton", &P::keyShopButton)
      .Field("achievementsButton", &P::achievementsButton)
      .Field("alertButton", &P::alertButton);
}

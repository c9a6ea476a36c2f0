// AdsManager: the game's adapter to the advertising service (only the banner hide is wired so far).
#pragma once

class AdsManager {
 public:
  // Asks the advertising service to hide the banner.
  static void HideBannerAd();
  // Asks the advertising service to show the banner at the bottom of the screen.
  static void ShowBannerAd();
};

// PackPreviewNavigation: whether leaving the result card offers the first pack of another theme
// (Multi after Normal pack 1, Temple after Multi pack 1), each offer at most once per install.
// The offer is switched off; the stored marks are still written when those themes are played.
#pragma once

#include "levels/game_theme.h"
#include "play/dialog_set_type.h"
#include "play/pack_preview_offers.h"

class PackPreviewNavigation : public PackPreviewOffers {
 public:
  static PackPreviewNavigation& Instance();

  // Off, and nothing turns it on.
  static bool SHOWPACK_REDIRECT;

  bool ShouldTriggerPreview(GameTheme currentTheme, int currentLevelPack, int currentLevelNumber,
                            PackPreviewNavigationType& packPreviewType) override;
  bool HasTriggeredPreview(PackPreviewNavigationType previewType) const;
  // Stores the offer's mark unless it is there already (no flush).
  void FlagHasTriggeredPreview(PackPreviewNavigationType previewType) override;
  // A level of Multi or Temple started: that theme is never offered again.
  static void FlagThemePlayed(GameTheme theme);
  static DialogSetType PackPreviewNavigationTypeToDialogSetType(PackPreviewNavigationType previewNavType);

  // The stored-key format; {0} is the offer's number.
  static constexpr const char* kPackPreviewKey = "ppnavt{0}";

 private:
  PackPreviewNavigation() = default;
};

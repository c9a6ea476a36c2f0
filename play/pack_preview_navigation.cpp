// The try-another-theme offer and its stored marks.
#include "play/pack_preview_navigation.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/store/prefs.h"

namespace {

// Decides whether to offer another theme and keeps one stored mark per offer, under a key built
// from the offer's number, so TryMultiball (1) is kept as ppnavt1. ShouldTriggerPreview only reads
// the marks; the caller has to flag an offer once it is made, or the same offer can come up again.
std::string KeyOf(PackPreviewNavigationType type) {
  std::string key = PackPreviewNavigation::kPackPreviewKey;
  return key.replace(key.find("{0}"), 3, std::to_string(static_cast<int>(type)));
}

}  // namespace

bool PackPreviewNavigation::SHOWPACK_REDIRECT = false;

PackPreviewNavigation& PackPreviewNavigation::Instance() {
  static PackPreviewNavigation instance;
  return instance;
}

bool PackPreviewNavigation::ShouldTriggerPreview(GameTheme currentTheme, int currentLevelPack, int currentLevelNumber,
                                                 PackPreviewNavigationType& packPreviewType) {
  // Set ahead of the early returns, so a false result leaves the caller with None.
  packPreviewType = PackPreviewNavigationType::None;
  if (!SHOWPACK_REDIRECT) return false;
  PackPreviewNavigationType offer;
  // The level bound is inclusive: in Normal pack 1, level 14 gives no offer and level 15 gives
  // TryMultiball.
  if (currentTheme == GameTheme::Normal && currentLevelPack == 1 && currentLevelNumber >= 15)
    offer = PackPreviewNavigationType::TryMultiball;
  else if (currentTheme == GameTheme::Multi && currentLevelPack == 1 && currentLevelNumber >= 15)
    offer = PackPreviewNavigationType::TryPyramid;
  else
    return false;
  if (HasTriggeredPreview(offer)) return false;
  packPreviewType = offer;
  return true;
}

bool PackPreviewNavigation::HasTriggeredPreview(PackPreviewNavigationType previewType) const {
  return engine::Engine::Get().prefs().HasKey(KeyOf(previewType));
}

void PackPreviewNavigation::FlagHasTriggeredPreview(PackPreviewNavigationType previewType) {
  engine::Prefs& store = engine::Engine::Get().prefs();
  const std::string key = KeyOf(previewType);
  // A mark counts by its presence, so an existing one is not written again on later level starts.
  if (!store.HasKey(key)) store.SetInt(key, 1);
}

void PackPreviewNavigation::FlagThemePlayed(GameTheme theme) {
  // Uses the singleton rather than the installed offers, so the mark is written whether or not
  // offers are installed or switched on.
  if (theme == GameTheme::Multi) Instance().FlagHasTriggeredPreview(PackPreviewNavigationType::TryMultiball);
  if (theme == GameTheme::Temple) Instance().FlagHasTriggeredPreview(PackPreviewNavigationType::TryPyramid);
}

DialogSetType PackPreviewNavigation::PackPreviewNavigationTypeToDialogSetType(PackPreviewNavigationType previewNavType) {
  return ::PackPreviewNavigationTypeToDialogSetType(previewNavType);
}

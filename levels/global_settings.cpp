// GlobalSettings: the stored settings with their lazy load, the counters and the failed-attempt counter.
#include "levels/global_settings.h"

#include <limits>

#include "engine/core/engine.h"
#include "levels/level_services.h"

namespace {

constexpr const char* kGpsAuto = "quenza2_gpsauto";
constexpr const char* kMusicOn = "quenza2_musicOn";
constexpr const char* kVibrateOn = "quenza2_vibrateOn";
constexpr const char* kSoundOn = "quenza2_soundOn";
// Holds the ads-disabled flag, whatever its text suggests; the sound effects setting is under
// kSoundOn.
constexpr const char* kEffectOn = "quenza2_effectOn";
constexpr const char* kRatePromptShown = "quenza2_ratePromptShown";
constexpr const char* kRatePromptLevelThreshold = "quenza2_ratePromptLevelThreshold";
constexpr const char* kLevelsPlayed = "quenza2_levelsPlayed";
constexpr const char* kShownNotificationPrompt = "quenza2_shownNotificationPrompt";
constexpr const char* kCanShowNotifications = "quenza2_canShowNotifcations";
constexpr const char* kFirstRun = "quenza2_firstRun";
constexpr const char* kDeviceTier = "APQused";

engine::Prefs& Store() { return engine::Engine::Get().prefs(); }

// A flag reads true only when stored as exactly 1.
bool ReadFlag(const char* key, bool defaultValue) { return Store().GetInt(key, defaultValue ? 1 : 0) == 1; }
// Writes 1 or 0, the form ReadFlag expects; flushing is left to the caller.
void WriteFlag(const char* key, bool value) { Store().SetInt(key, value ? 1 : 0); }

}  // namespace

void GlobalSettings::InitGlobals() {
  if (isInitialised) return;
  // Set before loading, not after: the load can run the banner hook through AdsDisabled, and a
  // settings read made from there then returns at once instead of starting the load again.
  isInitialised = true;
  AutoGamePlayServicesLogin(ReadFlag(kGpsAuto, true));
  MusicEnabled(ReadFlag(kMusicOn, true));
  VibrateEnabled(ReadFlag(kVibrateOn, true));
  SoundFxEnabled(ReadFlag(kSoundOn, true));
  // When the stored flag is set, this also hides the banner, so loading the settings has an effect
  // outside this class.
  AdsDisabled(ReadFlag(kEffectOn, false));
  RatePromptShown(ReadFlag(kRatePromptShown, false));
  // The fallbacks here repeat the initial values of the fields, which ResetForTests() repeats as
  // well; change a default in all three places.
  RateMePromptLevelThreshold(Store().GetInt(kRatePromptLevelThreshold, 70));
  LevelsPlayed(Store().GetInt(kLevelsPlayed, 0));
  ShownNotificationPrompt(ReadFlag(kShownNotificationPrompt, false));
  CanShowNotifications(ReadFlag(kCanShowNotifications, false));
  LoadGiftTimer();
}

bool GlobalSettings::SoundFxEnabled() { InitGlobals(); return _SoundFxEnabled; }
// Like the other plain setters, it does not trigger the load. A value set this way before the
// first read is replaced by the stored one when InitGlobals() runs.
void GlobalSettings::SoundFxEnabled(bool value) { _SoundFxEnabled = value; }
bool GlobalSettings::MusicEnabled() { InitGlobals(); return _MusicEnabled; }
void GlobalSettings::MusicEnabled(bool value) { _MusicEnabled = value; }
bool GlobalSettings::AutoGamePlayServicesLogin() { InitGlobals(); return _AutoGamePlayServicesLogin; }
void GlobalSettings::AutoGamePlayServicesLogin(bool value) { _AutoGamePlayServicesLogin = value; }
bool GlobalSettings::VibrateEnabled() { InitGlobals(); return _VibrateEnabled; }
void GlobalSettings::VibrateEnabled(bool value) { _VibrateEnabled = value; }
bool GlobalSettings::AdsDisabled() { InitGlobals(); return _AdsDisabled; }
void GlobalSettings::AdsDisabled(bool value) {
  _AdsDisabled = value;
  // Only true has a side effect; going back to false changes the field and leaves the banner as it
  // is.
  if (!value) return;
  // The hook is optional: with none installed, only the flag changes.
  if (const auto& hide = LevelServices::Installed().hideBannerAd) hide();
}
bool GlobalSettings::RatePromptShown() { InitGlobals(); return _RatePromptShown; }
void GlobalSettings::RatePromptShown(bool value) { _RatePromptShown = value; }
int GlobalSettings::LevelsPlayed() { InitGlobals(); return _LevelsPlayed; }
void GlobalSettings::LevelsPlayed(int value) { _LevelsPlayed = value; }
int GlobalSettings::RateMePromptLevelThreshold() { InitGlobals(); return _RateMePromptLevelThreshold; }
void GlobalSettings::RateMePromptLevelThreshold(int value) { _RateMePromptLevelThreshold = value; }
bool GlobalSettings::ShownNotificationPrompt() { InitGlobals(); return _ShownNotificationPrompt; }
void GlobalSettings::ShownNotificationPrompt(bool value) { _ShownNotificationPrompt = value; }
bool GlobalSettings::CanShowNotifications() { InitGlobals(); return _CanShowNotifications; }
void GlobalSettings::CanShowNotifications(bool value) { _CanShowNotifications = value; }

// Memory and store change together, so it may run before the settings are loaded: the later load
// reads back the same value.
void GlobalSettings::SetSoundFxActive(bool on) {
  SoundFxEnabled(on);
  WriteFlag(kSoundOn, on);
}
void GlobalSettings::SetMusicActive(bool on) {
  MusicEnabled(on);
  WriteFlag(kMusicOn, on);
}
void GlobalSettings::SetVibrateActive(bool on) {
  VibrateEnabled(on);
  WriteFlag(kVibrateOn, on);
}
void GlobalSettings::SetAutoGamePlayServicesLogin(bool on) {
  AutoGamePlayServicesLogin(on);
  WriteFlag(kGpsAuto, on);
}

// Flushed at once, unlike the sound, music and vibration switches, so the choice survives a kill
// right afterwards.
void GlobalSettings::SetDisabledAds(bool disabled) {
  AdsDisabled(disabled);
  WriteFlag(kEffectOn, disabled);
  Store().Save();
}
void GlobalSettings::SetRatePromptShown(bool shown) {
  RatePromptShown(shown);
  WriteFlag(kRatePromptShown, shown);
  Store().Save();
}
void GlobalSettings::SetNotificationPromptShown(bool shown) {
  ShownNotificationPrompt(shown);
  WriteFlag(kShownNotificationPrompt, shown);
  Store().Save();
}
void GlobalSettings::SetCanShowNotifications(bool allowed) {
  CanShowNotifications(allowed);
  WriteFlag(kCanShowNotifications, allowed);
  Store().Save();
}

void GlobalSettings::IncrementLevelsPlayed() {
  // A counter from the store may already stand at the top: it stays there.
  if (LevelsPlayed() < std::numeric_limits<int>::max()) LevelsPlayed(LevelsPlayed() + 1);
  // The field can be read directly because the LevelsPlayed() call above has already loaded the
  // settings. This write is not flushed here.
  Store().SetInt(kLevelsPlayed, _LevelsPlayed);
}

void GlobalSettings::IncrementRateMeThreshold() {
  const int threshold = RateMePromptLevelThreshold();
  // Triples the threshold: 70, 210, 630 and so on. Above 715827882 the product would not fit an
  // int, so the threshold then stays at the largest int. Dividing first makes the test itself free
  // of overflow.
  RateMePromptLevelThreshold(threshold > std::numeric_limits<int>::max() / 3 ? std::numeric_limits<int>::max() : threshold * 3);
  Store().SetInt(kRatePromptLevelThreshold, _RateMePromptLevelThreshold);
  // A rate-prompt setting: flushed at once, so a kill right after the prompt opened cannot bring
  // it back at the old threshold.
  Store().Save();
}

bool GlobalSettings::CheckRateMeLevelsPassed() {
  InitGlobals();
  // Strictly more: with the threshold at 70, 70 levels played give false and 71 give true. The
  // answer stays true until IncrementRateMeThreshold() raises the bar, here to 210.
  return LevelsPlayed() > RateMePromptLevelThreshold();
}

// The question also sets the mark, so only the first call on a fresh store returns true. Ask once
// and keep the answer if several places need it.
bool GlobalSettings::CheckIsFirstTimeLoad() {
  if (Store().GetInt(kFirstRun, 0) != 0) return false;
  Store().SetInt(kFirstRun, 1);
  return true;
}

::AndroidPerformanceQuality GlobalSettings::AndroidPerformanceQuality() {
  return static_cast<::AndroidPerformanceQuality>(Store().GetInt(kDeviceTier, 0));
}
// Inside the class the plain name means this pair of methods, so the enum type needs its leading
// ::.
void GlobalSettings::AndroidPerformanceQuality(::AndroidPerformanceQuality quality) {
  Store().SetInt(kDeviceTier, static_cast<int>(quality));
}

std::int64_t GlobalSettings::LevelId(GameTheme theme, int packNumber, int levelNumber) {
  // Theme 2, pack 3, level 45 gives 20345. Ids are distinct only while pack and level stay within
  // 0..99: pack 3, level 100 would equal pack 4, level 0. The sum is done in 64 bits, so large
  // pack numbers do not overflow an int.
  return static_cast<std::int64_t>(theme) * 10000 + static_cast<std::int64_t>(packNumber) * 100 + levelNumber;
}

int GlobalSettings::NumberOfDeathsOnSameLevel() { return numberOfDealthsOnSameLevel; }

void GlobalSettings::CheckAndClearDeathsOnSameLevel(GameTheme theme, int packNumber, int levelNumber) {
  const std::int64_t id = LevelId(theme, packNumber, levelNumber);
  // The same level again keeps its count, so retries add up; a different level starts from 0.
  if (id == lastDeathLevelID) return;
  numberOfDealthsOnSameLevel = 0;
  lastDeathLevelID = id;
}

void GlobalSettings::RecordDeath(GameTheme theme, int packNumber, int levelNumber) {
  const std::int64_t id = LevelId(theme, packNumber, levelNumber);
  // Compares with the previous id, so it must come before the id is updated. A death on another
  // level starts at 1, which makes the count right even when CheckAndClearDeathsOnSameLevel() was
  // not called first.
  numberOfDealthsOnSameLevel = id == lastDeathLevelID ? numberOfDealthsOnSameLevel + 1 : 1;
  lastDeathLevelID = id;
}

// Resets memory only. The store keeps its contents, and with isInitialised false the next property
// read loads from it, so a test that wants defaults must clear the store too. A new static field
// with a changing value needs a line here, or it leaks from one test into the next.
void GlobalSettings::ResetForTests() {
  DemoMode = false;
  DemoCaptureMode = false;
  DemoCaptureModeLoadedLastLevel = false;
  LoadingFromLevelEditor = false;
  PreviewMode = false;
  ShowHintHandUnlockPackDialog = false;
  isInitialised = false;
  SetHintModeAndIgnoreTutorialDialog = false;
  MenuTurnTableIgnoreSwipeCounter = -1.0f;
  HintFlashMaxMovesMultiplier = 3;
  HintFlashNumberOfDeathsPriorToShow = 3;
  rewardedHintCooldownTimer = 0.0f;
  adCooldownTimer = 0.0f;
  pack1ShowFirstAdLevelNumber = 9;
  lastTimeMysteryBoxShown = 0;
  lastMusicPlayPosition = 0;
  numberOfDealthsOnSameLevel = 0;
  // No level with non-negative numbers has this id, so the first death recorded counts as one on a
  // new level.
  lastDeathLevelID = -1;
  _SoundFxEnabled = true;
  _MusicEnabled = true;
  _AutoGamePlayServicesLogin = true;
  _VibrateEnabled = true;
  _AdsDisabled = false;
  _RatePromptShown = false;
  _LevelsPlayed = 0;
  _RateMePromptLevelThreshold = 70;
  _ShownNotificationPrompt = false;
  _CanShowNotifications = false;
}

// GlobalSettings: stored settings, shared flags and timers, the gift timer and the shared routines.
#pragma once

#include <cstdint>
#include <string>

#include "levels/color_tile_type.h"
#include "levels/color32.h"
#include "levels/game_theme.h"
#include "levels/haptic_feedback_type.h"
#include "levels/level_info.h"
#include "levels/android_performance_quality.h"

namespace engine {
class AudioSource;
}

// A static class: nothing creates it and its values live until the process ends.
class GlobalSettings {
 public:
  GlobalSettings() = delete;

  static inline bool DemoMode = false;         // build-time setting, false in the shipped game
  static inline bool DemoCaptureMode = false;  // build-time setting, false in the shipped game
  static inline bool DemoCaptureModeLoadedLastLevel = false;
  static inline bool LoadingFromLevelEditor = false;
  static inline bool PreviewMode = false;
  static inline bool ShowHintHandUnlockPackDialog = false;
  static inline bool SetHintModeAndIgnoreTutorialDialog = false;  // build-time setting
  static inline float MenuTurnTableIgnoreSwipeCounter = -1.0f;
  static inline int HintFlashMaxMovesMultiplier = 3;
  static inline int HintFlashNumberOfDeathsPriorToShow = 3;
  static inline float rewardedHintCooldownTimer = 0.0f;
  static inline float adCooldownTimer = 0.0f;
  static inline int pack1ShowFirstAdLevelNumber = 9;
  static constexpr double mysteryBoxCooldown = 86400.0;
  static constexpr double mysteryBoxMinTimeToShowOnMenu = 14400.0;
  static inline int lastMusicPlayPosition = 0;
  static constexpr int DefaultTimerCountDownSecs = kDefaultTimerCountDownSecs;
  static constexpr Color32 PopupButtonColor{255, 240, 220, 255};
  static constexpr Color32 PopupButtonPressedColor{191, 171, 150, 255};

  // Stored settings, as properties: X() reads (loading the stored settings on first use), X(value)
  // changes memory only.
  static bool SoundFxEnabled();
  static void SoundFxEnabled(bool value);
  static bool MusicEnabled();
  static void MusicEnabled(bool value);
  static bool AutoGamePlayServicesLogin();
  static void AutoGamePlayServicesLogin(bool value);
  static bool VibrateEnabled();
  static void VibrateEnabled(bool value);
  static bool AdsDisabled();
  static void AdsDisabled(bool value);  // true also hides the banner
  static bool RatePromptShown();
  static void RatePromptShown(bool value);
  static int LevelsPlayed();
  static void LevelsPlayed(int value);
  static int RateMePromptLevelThreshold();
  static void RateMePromptLevelThreshold(int value);
  static bool ShownNotificationPrompt();
  static void ShownNotificationPrompt(bool value);
  static bool CanShowNotifications();
  static void CanShowNotifications(bool value);

  static void InitGlobals();

  // Set and store (not flushed).
  static void SetSoundFxActive(bool on);
  static void SetMusicActive(bool on);
  static void SetVibrateActive(bool on);
  static void SetAutoGamePlayServicesLogin(bool on);
  // Set, store and flush.
  static void SetDisabledAds(bool disabled);
  static void SetRatePromptShown(bool shown);
  static void SetNotificationPromptShown(bool shown);
  static void SetCanShowNotifications(bool allowed);

  static void IncrementLevelsPlayed();
  static void IncrementRateMeThreshold();
  static bool CheckRateMeLevelsPassed();
  static bool CheckIsFirstTimeLoad();

  // The stored device tier, read and written at every use.
  static ::AndroidPerformanceQuality AndroidPerformanceQuality();
  static void AndroidPerformanceQuality(::AndroidPerformanceQuality quality);

  // Gift timer.
  static void SetLastTimeMysteryBoxShown();
  static void SetLastTimeMysteryBoxToMin();
  static int CheckMysteryBoxTimePassed();
  static std::string GetTimeLeftString();

  // Failed-attempt counter of the level being played.
  static int NumberOfDeathsOnSameLevel();
  static void CheckAndClearDeathsOnSameLevel(GameTheme theme, int packNumber, int levelNumber);
  static void RecordDeath(GameTheme theme, int packNumber, int levelNumber);

  // The one scene change: through the loading scene on Low-tier devices when asked.
  static void RedirectToScene(const std::string& nextScene, bool useLoadingSceneForLowQualityAndroid);

  static void PlaySound(engine::AudioSource* source);
  static void PlaySoundDelayed(engine::AudioSource* source, float delayInSeconds);
  static void PauseMusic(engine::AudioSource* source);
  static void ResumeMusic(engine::AudioSource* source);
  static void TriggerHapticVibrate(HapticFeedbackType feedbackType);

  static bool IsIphoneXAspect();
  static bool IsIpadAspect();
  static Color32 GetCarColor(ColorTileType colorTileType);

  static void Contact();
  static void ShowRateMeURL();
  static void ShowRateMe();

  // Tests: back to the values of a fresh process.
  static void ResetForTests();

 private:
  static std::int64_t LevelId(GameTheme theme, int packNumber, int levelNumber);
  static void LoadGiftTimer();

  static inline bool isInitialised = false;
  static inline std::int64_t lastTimeMysteryBoxShown = 0;  // ticks; 0 is the minimum date
  static inline int numberOfDealthsOnSameLevel = 0;
  static inline std::int64_t lastDeathLevelID = -1;
  static inline bool _SoundFxEnabled = true;
  static inline bool _MusicEnabled = true;
  static inline bool _AutoGamePlayServicesLogin = true;
  static inline bool _VibrateEnabled = true;
  static inline bool _AdsDisabled = false;
  static inline bool _RatePromptShown = false;
  static inline int _LevelsPlayed = 0;
  static inline int _RateMePromptLevelThreshold = 70;
  static inline bool _ShownNotificationPrompt = false;
  static inline bool _CanShowNotifications = false;
};

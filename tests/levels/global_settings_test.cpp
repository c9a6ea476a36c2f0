// GlobalSettings: stored settings, lazy load and flushes, counters, gift timer, sound and haptics.
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/audio.h"
#include "levels/game_setting.h"
#include "levels/gift_timer.h"
#include "levels/global_settings.h"
#include "tests/levels/levels_fixture.h"

namespace {

using namespace std::chrono;
using levels_testing::LevelsTest;

// Runs the plain settings tests on the levels fixture, with nothing added to it. Most tests put
// values into store() first and then call a static GlobalSettings method, because its first use
// loads the stored settings into memory. Swapping the two steps changes what a test proves: a
// value stored after the load is not seen by the loaded getters.
class Settings : public LevelsTest {};

// Nothing is stored beforehand, so the getters answer with their defaults. The gift key is checked
// after them because the load that the first getter triggers is what writes it.
TEST_F(Settings, AFreshInstallReadsTheDefaults) {
  EXPECT_TRUE(GlobalSettings::SoundFxEnabled());
  EXPECT_TRUE(GlobalSettings::MusicEnabled());
  EXPECT_TRUE(GlobalSettings::VibrateEnabled());
  EXPECT_TRUE(GlobalSettings::AutoGamePlayServicesLogin());
  EXPECT_FALSE(GlobalSettings::AdsDisabled());
  EXPECT_FALSE(GlobalSettings::RatePromptShown());
  EXPECT_EQ(GlobalSettings::RateMePromptLevelThreshold(), 70);
  EXPECT_EQ(GlobalSettings::LevelsPlayed(), 0);
  EXPECT_FALSE(GlobalSettings::ShownNotificationPrompt());
  EXPECT_FALSE(GlobalSettings::CanShowNotifications());
  // The result is the number of seconds still to wait, so 0 means the gift can be taken now.
  EXPECT_EQ(GlobalSettings::CheckMysteryBoxTimePassed(), 0);
  EXPECT_EQ(store().GetString("quenza2_lastMysteryBoxTime", "absent"), "0");  // written at the load
  EXPECT_EQ(GlobalSettings::AndroidPerformanceQuality(), AndroidPerformanceQuality::Unknown);
  EXPECT_FALSE(Logged("Banner hidden"));
}

// Only a stored 1 means true. The 2 under the sound key is the telling case: a reader that tested
// for non-zero would report sound as on.
TEST_F(Settings, FlagsReadTrueOnlyWhenStoredAsOne) {
  store().SetInt("quenza2_soundOn", 2);
  store().SetInt("quenza2_musicOn", 0);
  store().SetInt("quenza2_canShowNotifcations", 1);
  // This key holds the adverts-off flag, so 1 here means AdsDisabled() is true.
  store().SetInt("quenza2_effectOn", 1);
  store().SetInt("quenza2_ratePromptLevelThreshold", 210);
  // All five values are in the store by now, since this first getter loads the settings together.
  EXPECT_FALSE(GlobalSettings::SoundFxEnabled());
  EXPECT_FALSE(GlobalSettings::MusicEnabled());
  EXPECT_TRUE(GlobalSettings::CanShowNotifications());
  EXPECT_TRUE(GlobalSettings::AdsDisabled());
  EXPECT_TRUE(Logged("Banner hidden"));  // adverts switched off at the load hide the banner
  EXPECT_EQ(GlobalSettings::RateMePromptLevelThreshold(), 210);
}

TEST_F(Settings, TheStoreIsReadOnceOnFirstUseThenMemoryIsTheTruth) {
  store().SetInt("quenza2_vibrateOn", 0);  // written before the first read: seen by the load
  EXPECT_FALSE(GlobalSettings::VibrateEnabled());
  store().SetInt("quenza2_vibrateOn", 1);
  // LevelsPlayed has not been asked for yet, but it still reads 0 below. The first getter loaded
  // every setting in one go rather than its own key alone.
  store().SetInt("quenza2_levelsPlayed", 50);
  EXPECT_FALSE(GlobalSettings::VibrateEnabled());
  EXPECT_EQ(GlobalSettings::LevelsPlayed(), 0);
  GlobalSettings::SoundFxEnabled(false);  // a property write changes memory only
  EXPECT_FALSE(GlobalSettings::SoundFxEnabled());
  // The -1 is the fallback passed to GetInt, so it shows that the key was never written.
  EXPECT_EQ(store().GetInt("quenza2_soundOn", -1), -1);
}

// The sound and level counter writes do not flush by themselves, while the adverts and threshold
// writes do. Keep a flushing write last, so that nothing is left pending at the restart.
TEST_F(Settings, StoredSettingsSurviveARestart) {
  GlobalSettings::SetSoundFxActive(false);
  GlobalSettings::SetDisabledAds(true);
  GlobalSettings::IncrementLevelsPlayed();
  GlobalSettings::IncrementRateMeThreshold();
  Restart();
  EXPECT_FALSE(GlobalSettings::SoundFxEnabled());
  EXPECT_TRUE(GlobalSettings::AdsDisabled());
  EXPECT_EQ(GlobalSettings::LevelsPlayed(), 1);
  // One increment triples the threshold: 70 x 3 = 210.
  EXPECT_EQ(GlobalSettings::RateMePromptLevelThreshold(), 210);
}

// One row per storing call: the write to run, the key it must touch, the number expected there and
// whether that number must already be on disk.
struct WriteCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything and reach the
  // settings through static calls.
  void (*write)();
  const char* key;
  int stored;
  bool flushed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WriteCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one LevelsTest already has.
class SettingWrites : public LevelsTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(SettingWrites, StoreTheirKeyAndFlushOnlyWhereTheyMust) {
  const WriteCase& c = GetParam();
  c.write();
  // No row expects -1, so a key that was not written fails here.
  EXPECT_EQ(store().GetInt(c.key, -1), c.stored);
  // Compared both ways: a missing flush fails, and so does a flush added to a write that should
  // stay in memory until a later one.
  EXPECT_EQ(OnDisk(c.key), c.flushed);
}

// Each row runs on a fresh fixture, so the counters start from their defaults: levels go from 0 to
// 1 and the threshold from 70 to 210. The names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AllStoringWrites, SettingWrites,
    ::testing::Values(
        WriteCase{"sound", [] { GlobalSettings::SetSoundFxActive(false); }, "quenza2_soundOn", 0, false},
        WriteCase{"music", [] { GlobalSettings::SetMusicActive(false); }, "quenza2_musicOn", 0, false},
        WriteCase{"vibrate", [] { GlobalSettings::SetVibrateActive(true); }, "quenza2_vibrateOn", 1, false},
        WriteCase{"gpsauto", [] { GlobalSettings::SetAutoGamePlayServicesLogin(false); }, "quenza2_gpsauto", 0, false},
        WriteCase{"levels", [] { GlobalSettings::IncrementLevelsPlayed(); }, "quenza2_levelsPlayed", 1, false},
        WriteCase{"threshold", [] { GlobalSettings::IncrementRateMeThreshold(); }, "quenza2_ratePromptLevelThreshold",
                  210, true},
        WriteCase{"firstRun", [] { GlobalSettings::CheckIsFirstTimeLoad(); }, "quenza2_firstRun", 1, false},
        WriteCase{"tier", [] { GlobalSettings::AndroidPerformanceQuality(AndroidPerformanceQuality::High); }, "APQused",
                  5, false},
        WriteCase{"ads", [] { GlobalSettings::SetDisabledAds(true); }, "quenza2_effectOn", 1, true},
        WriteCase{"rate", [] { GlobalSettings::SetRatePromptShown(true); }, "quenza2_ratePromptShown", 1, true},
        WriteCase{"asked", [] { GlobalSettings::SetNotificationPromptShown(true); }, "quenza2_shownNotificationPrompt",
                  1, true},
        WriteCase{"allowed", [] { GlobalSettings::SetCanShowNotifications(false); }, "quenza2_canShowNotifcations", 0,
                  true}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// The call with false comes first because the log accumulates; after the banner message has
// appeared once, the negative check could no longer pass.
TEST_F(Settings, SwitchingAdvertsOffHidesTheBanner) {
  GlobalSettings::SetDisabledAds(false);
  EXPECT_FALSE(Logged("Banner hidden"));
  GlobalSettings::SetDisabledAds(true);
  EXPECT_TRUE(Logged("Banner hidden"));
}

// The comparison is strict: with the default threshold of 70, 70 wins are not enough and 71 are.
// Two increments then give 70 x 3 x 3 = 630, which 71 does not exceed.
TEST_F(Settings, RatePromptComesAfterMoreWinsThanTheThreshold) {
  store().SetInt("quenza2_levelsPlayed", 70);
  EXPECT_FALSE(GlobalSettings::CheckRateMeLevelsPassed());
  GlobalSettings::IncrementLevelsPlayed();
  EXPECT_TRUE(GlobalSettings::CheckRateMeLevelsPassed());
  GlobalSettings::IncrementRateMeThreshold();
  GlobalSettings::IncrementRateMeThreshold();
  EXPECT_EQ(GlobalSettings::RateMePromptLevelThreshold(), 630);
  EXPECT_FALSE(GlobalSettings::CheckRateMeLevelsPassed());
}

// Both counters saturate instead of wrapping. Half the int maximum is 1073741823, and three times
// that is 3221225469, beyond 2147483647, so the threshold stops at the maximum.
TEST_F(Settings, CountersAtTheTopOfTheIntRangeStayThere) {
  store().SetInt("quenza2_levelsPlayed", std::numeric_limits<int>::max());
  store().SetInt("quenza2_ratePromptLevelThreshold", std::numeric_limits<int>::max() / 2);
  GlobalSettings::IncrementLevelsPlayed();
  EXPECT_EQ(GlobalSettings::LevelsPlayed(), std::numeric_limits<int>::max());
  EXPECT_EQ(store().GetInt("quenza2_levelsPlayed"), std::numeric_limits<int>::max());
  GlobalSettings::IncrementRateMeThreshold();
  EXPECT_EQ(GlobalSettings::RateMePromptLevelThreshold(), std::numeric_limits<int>::max());
  // Level ids of any selection, even ones no catalogue has, are distinct and do not overflow.
  GlobalSettings::RecordDeath(GameTheme::Multi, 30000000, 1);
  // Pack 30000000 x 100 is already 3000000000, too large for a 32-bit int, so the id needs a wider
  // type. The count of 2 shows that both calls produced the same id.
  GlobalSettings::RecordDeath(GameTheme::Multi, 30000000, 1);
  EXPECT_EQ(GlobalSettings::NumberOfDeathsOnSameLevel(), 2);
  // Adding the pack's 100 to the largest int would overflow as well. The id differs from the one
  // before, so the count restarts at 1.
  GlobalSettings::RecordDeath(GameTheme::Normal, 1, std::numeric_limits<int>::max());
  EXPECT_EQ(GlobalSettings::NumberOfDeathsOnSameLevel(), 1);
}

// A missing key or a 0 means first run, and the call then stores 1. Unlike the flags, a stored 2
// counts as set. The values put in between calls take effect at once, so this check does not use
// the loaded copy.
TEST_F(Settings, FirstRunIsReportedOnceAndReadFromTheStoreEachTime) {
  EXPECT_TRUE(GlobalSettings::CheckIsFirstTimeLoad());
  EXPECT_FALSE(GlobalSettings::CheckIsFirstTimeLoad());
  store().SetInt("quenza2_firstRun", 0);
  EXPECT_TRUE(GlobalSettings::CheckIsFirstTimeLoad());
  store().SetInt("quenza2_firstRun", 2);
  EXPECT_FALSE(GlobalSettings::CheckIsFirstTimeLoad());
}

// The two methods restart the count differently. CheckAndClearDeathsOnSameLevel sets it to 0 when
// the level changes, while RecordDeath on another level leaves it at 1, because that failure
// already counts.
TEST_F(Settings, FailedAttemptCounterBelongsToOneLevel) {
  GlobalSettings::CheckAndClearDeathsOnSameLevel(GameTheme::Car, 3, 12);
  GlobalSettings::RecordDeath(GameTheme::Car, 3, 12);
  GlobalSettings::RecordDeath(GameTheme::Car, 3, 12);
  EXPECT_EQ(GlobalSettings::NumberOfDeathsOnSameLevel(), 2);
  GlobalSettings::CheckAndClearDeathsOnSameLevel(GameTheme::Car, 3, 12);  // the same level again
  EXPECT_EQ(GlobalSettings::NumberOfDeathsOnSameLevel(), 2);
  GlobalSettings::CheckAndClearDeathsOnSameLevel(GameTheme::Car, 3, 13);
  EXPECT_EQ(GlobalSettings::NumberOfDeathsOnSameLevel(), 0);
  GlobalSettings::RecordDeath(GameTheme::Car, 3, 12);
  GlobalSettings::RecordDeath(GameTheme::Car, 3, 13);
  EXPECT_EQ(GlobalSettings::NumberOfDeathsOnSameLevel(), 1);
  // The id is theme x 10000 + pack x 100 + level, so level 100 of pack 1 is level 0 of pack 2.
  GlobalSettings::RecordDeath(GameTheme::Normal, 1, 100);
  // Within one theme, 1 x 100 + 100 and 2 x 100 + 0 are both 200, so the second failure is added
  // to the first.
  GlobalSettings::RecordDeath(GameTheme::Normal, 2, 0);
  EXPECT_EQ(GlobalSettings::NumberOfDeathsOnSameLevel(), 2);
}

// Puts the engine's clock under the test's control, so that a day can pass without waiting.
class GiftSettings : public LevelsTest {
 protected:
  void SetUp() override {
    LevelsTest::SetUp();
    // The lambda reads the member at each call, so a test moves time simply by changing now.
    eng().clock().SetOverride([this] { return now; });
  }
  system_clock::time_point now{seconds(1709294400)};
};

TEST_F(GiftSettings, AGiftTakenAMomentAgoLeavesADayLessASecond) {
  GlobalSettings::SetLastTimeMysteryBoxShown();
  // Setting bit 62 equals adding it, as EncodeUtc is tested to do, because the largest tick count
  // lies below 2^62.
  EXPECT_EQ(store().GetString("quenza2_lastMysteryBoxTime"),
            std::to_string(gift_timer::TicksFrom(now) | (std::int64_t{1} << 62)));
  // 86400 - 0.3 leaves 86399.7 seconds, which is truncated to 86399.
  now += milliseconds(300);
  EXPECT_EQ(GlobalSettings::CheckMysteryBoxTimePassed(), 86399);
  EXPECT_EQ(GlobalSettings::GetTimeLeftString(), "23:59:59");
  now += hours(24);
  EXPECT_EQ(GlobalSettings::CheckMysteryBoxTimePassed(), 0);
  // Starts a new full wait, so the 0 read after the next call comes from the reset and not from
  // the wait that has just run out.
  GlobalSettings::SetLastTimeMysteryBoxShown();
  GlobalSettings::SetLastTimeMysteryBoxToMin();
  EXPECT_EQ(GlobalSettings::CheckMysteryBoxTimePassed(), 0);
  EXPECT_EQ(store().GetString("quenza2_lastMysteryBoxTime"), "0");
}

// Twenty of the 24 hours have passed, leaving 14400 seconds.
TEST_F(GiftSettings, TheStoredGiftTimeIsReadAtTheLoad) {
  store().SetString("quenza2_lastMysteryBoxTime", gift_timer::EncodeUtc(gift_timer::TicksFrom(now - hours(20))));
  EXPECT_EQ(GlobalSettings::GetTimeLeftString(), "04:00:00");
}

// The gift time lies a day and 3725 seconds ahead, and the full day's wait is added to that:
// 176525 seconds. The text drops whole days and shows the remaining 3725 seconds as 01:02:05.
TEST_F(GiftSettings, AClockSetBackShowsTheHoursWithinOneDay) {
  store().SetString("quenza2_lastMysteryBoxTime", gift_timer::EncodeUtc(gift_timer::TicksFrom(now + hours(24) + seconds(3725))));
  EXPECT_EQ(GlobalSettings::CheckMysteryBoxTimePassed(), 2 * 86400 + 3725);
  EXPECT_EQ(GlobalSettings::GetTimeLeftString(), "01:02:05");
}

TEST_F(GiftSettings, AStoredTimeThatIsNoDateMakesTheGiftAvailable) {
  for (const char* text : {"soon", "3155378976000000000", "-1", "99999999999999999999"}) {
    // Forgets the loaded settings, so each text is read by a new load. Without this, every pass
    // would test the value loaded for the first one.
    levels_testing::ResetProcessState();
    store().SetString("quenza2_lastMysteryBoxTime", text);
    EXPECT_EQ(GlobalSettings::CheckMysteryBoxTimePassed(), 0) << text;
  }
}

// The last date is about 251 billion seconds away, far beyond an int, so the wait becomes
// 2147483647. That is 24855 whole days and 11647 seconds, shown as 03:14:07.
TEST_F(GiftSettings, AWaitBeyondTheIntRangeIsClamped) {
  store().SetString("quenza2_lastMysteryBoxTime", "3155378975999999999");  // the last representable date
  EXPECT_EQ(GlobalSettings::CheckMysteryBoxTimePassed(), std::numeric_limits<int>::max());
  EXPECT_EQ(GlobalSettings::GetTimeLeftString(), "03:14:07");
}

// Provides an audio source in an otherwise empty scene, so playback can be checked through the
// source's own state.
class SoundAndHaptics : public LevelsTest {
 protected:
  void SetUp() override {
    LevelsTest::SetUp();
    assets.Write("scenes/Empty.json", R"({"objects": []})");
    eng().LoadSceneNow("Empty");
    source = eng().activeScene()->CreateObject("Speaker").AddComponent<engine::AudioSource>();
    source->clip = std::make_shared<engine::AudioClip>();
    // 441000 silent samples, enough to contain the positions 22050 and 44100 that the music test
    // resumes at.
    source->clip->samples.assign(44100 * 10, 0.0f);
  }
  engine::AudioSource* source = nullptr;
};

TEST_F(SoundAndHaptics, SoundsPlayOnlyWhenSoundEffectsAreOn) {
  GlobalSettings::PlaySound(nullptr);
  GlobalSettings::PlaySoundDelayed(nullptr, 1.0f);
  EXPECT_EQ(CountLogged("Passed Sound is null"), 2);

  GlobalSettings::SetSoundFxActive(false);
  GlobalSettings::PlaySound(source);
  GlobalSettings::PlaySoundDelayed(source, 0.1f);
  // Steps past the delay, so the check below shows that the delayed sound was dropped and is not
  // merely still pending.
  Step(10);
  EXPECT_FALSE(source->isPlaying());

  GlobalSettings::SetSoundFxActive(true);
  GlobalSettings::PlaySoundDelayed(source, 0.1f);
  EXPECT_FALSE(source->playing());
  Step(10);
  EXPECT_TRUE(source->playing());
  // Stopped first, so that the playing state checked next can come only from PlaySound.
  source->Stop();
  GlobalSettings::PlaySound(source);
  EXPECT_TRUE(source->playing());
}

TEST_F(SoundAndHaptics, MusicPausesAlwaysAndResumesAtTheRememberedPositionWhenOn) {
  GlobalSettings::PauseMusic(nullptr);
  EXPECT_TRUE(Logged("Play music object is null"));
  // The position counts samples, not seconds, as the comparison with timeSamples() below shows.
  GlobalSettings::lastMusicPlayPosition = 22050;

  GlobalSettings::SetMusicActive(false);
  GlobalSettings::ResumeMusic(source);
  EXPECT_FALSE(source->isPlaying());

  GlobalSettings::SetMusicActive(true);
  GlobalSettings::ResumeMusic(source);  // not playing: started at the position
  EXPECT_TRUE(source->playing());
  EXPECT_EQ(source->timeSamples(), 22050);

  GlobalSettings::SetMusicActive(false);
  GlobalSettings::PauseMusic(source);  // whatever the music setting
  EXPECT_TRUE(source->paused());
  GlobalSettings::SetMusicActive(true);
  // Differs from the 22050 used before, so a plain unpause that ignored the remembered position
  // would fail.
  GlobalSettings::lastMusicPlayPosition = 44100;
  GlobalSettings::ResumeMusic(source);  // paused: unpaused at the position
  EXPECT_FALSE(source->paused());
  EXPECT_EQ(source->timeSamples(), 44100);
}

// Vibration is on by default, so the first two pulses log one message each. The third comes after
// switching it off, and the count stays at 2.
TEST_F(SoundAndHaptics, EveryKindOfPulseIsOneTickWhenVibrationIsOn) {
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::Failure);
  EXPECT_EQ(CountLogged("Haptic feedback"), 2);
  GlobalSettings::SetVibrateActive(false);
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::Success);
  EXPECT_EQ(CountLogged("Haptic feedback"), 2);
}

// The tall shape is recognised in either orientation: 2340 / 1080 is about 2.17. The tablet cases
// have ratios of 1.33 and 1, and 1920 / 1080, about 1.78, is neither.
TEST_F(Settings, ScreenShapes) {
  struct Case {
    int w, h;
    bool tall, tablet;
  } cases[] = {
      {1080, 2340, true, false}, {2340, 1080, true, false}, {1536, 2048, false, true},
      {1080, 1920, false, false}, {1000, 1000, false, true},
  };
  for (const Case& c : cases) {
    eng().SetScreenSize(c.w, c.h);
    EXPECT_EQ(GlobalSettings::IsIphoneXAspect(), c.tall) << c.w << "x" << c.h;
    EXPECT_EQ(GlobalSettings::IsIpadAspect(), c.tablet) << c.w << "x" << c.h;
  }
}

// Needs no fixture, as the colour depends on the argument alone. Normal stands for the colours
// without an entry of their own.
TEST(CarColours, BlueAndYellowHaveTheirOwnEveryOtherColourIsRed) {
  EXPECT_EQ(GlobalSettings::GetCarColor(ColorTileType::Blue), (Color32{12, 70, 244, 255}));
  EXPECT_EQ(GlobalSettings::GetCarColor(ColorTileType::Yellow), (Color32{212, 198, 0, 255}));
  EXPECT_EQ(GlobalSettings::GetCarColor(ColorTileType::Red), (Color32{223, 26, 26, 255}));
  EXPECT_EQ(GlobalSettings::GetCarColor(ColorTileType::Normal), (Color32{223, 26, 26, 255}));
}

}  // namespace

// The sound generator's output: every clip present, audible, unclipped, click-free; loops that join;
// the manifest; the same bytes on every run; and the committed assets still matching the generator.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sfxgen/generate.h"

namespace {

namespace fs = std::filesystem;

// What a clip must be like; both length limits are inclusive.
struct Expected {
  const char* name;
  // Picks the checks for the clip's ends: one-shots must begin and end near zero, loops must join
  // end to start.
  bool loop;
  double minSeconds;
  double maxSeconds;
};

// The clips the game's scenes refer to, with the lengths their uses need.
const Expected kClips[] = {
    {"button_click", false, 0.03, 0.2},        {"popup_in", false, 0.15, 0.6},
    {"popup_out", false, 0.15, 0.6},           {"menu_swipe", false, 0.1, 0.5},
    {"error_buzz", false, 0.15, 0.8},          {"countdown_beep", false, 0.08, 0.4},
    {"countdown_go", false, 0.2, 0.8},         {"notification_ping", false, 0.3, 1.2},
    {"progress_tick", true, 0.03, 0.12},       {"reward_ding", false, 0.3, 1.5},
    {"star_1", false, 0.2, 1.0},               {"star_2", false, 0.2, 1.0},
    {"star_3", false, 0.2, 1.0},               {"key_collected", false, 0.3, 1.5},
    {"padlock_open", false, 0.2, 1.2},         {"gift_box_rumble", false, 0.3, 0.8},
    {"gift_box_boom", false, 0.3, 1.2},        {"gift_box_open", false, 0.5, 2.0},
    {"item_land", false, 0.1, 0.5},            {"level_won_fanfare", false, 1.3, 1.8},
    {"pack_complete_fanfare", false, 2.2, 2.9}, {"tile_slide", false, 0.3, 1.0},
    {"tile_stop", false, 0.08, 0.4},           {"tile_slide_ice", false, 0.3, 1.0},
    {"switch_turn", false, 0.1, 0.5},          {"toggle_clack", false, 0.08, 0.4},
    {"spring_boing", false, 0.25, 0.8},        {"portal_whoosh", false, 0.4, 1.2},
    {"finish_impact", false, 0.2, 0.8},        {"ball_crash", false, 0.4, 1.2},
    {"ball_roll_loop", true, 1.8, 2.2},        {"board_fly_away", false, 0.5, 1.5},
    {"car_engine_loop", true, 1.8, 2.2},       {"car_start", false, 0.5, 1.5},
    {"tyre_screech", false, 0.6, 2.0},         {"car_crash", false, 0.5, 1.5},
    {"music_menu_loop", true, 30.0, 40.0},     {"music_game_loop", true, 30.0, 40.0},
};

// The magnitude of the lowest 16-bit sample; the level limits below are fractions of it.
constexpr double kFullScale = 32768.0;

// All zero and empty when the file could not be read, which the tests notice by their format, size
// or rate checks.
struct Clip {
  int rate = 0;
  int channels = 0;
  int format = 0;
  std::vector<std::int16_t> pcm;  // interleaved
  // Samples are divided by channels to get frames, then by rate: 44100 mono samples at 22050 make
  // 2 seconds. Zero for an unread clip avoids a division by zero.
  double seconds() const { return rate && channels ? static_cast<double>(pcm.size()) / channels / rate : 0.0; }
};

Clip ReadClip(const fs::path& path) {
  Clip clip;
  // libsndfile wants this zeroed before a file is opened for reading.
  SF_INFO info{};
  SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
  if (!file) return clip;
  clip.rate = info.samplerate;
  clip.channels = info.channels;
  clip.format = info.format;
  clip.pcm.resize(static_cast<std::size_t>(info.frames * info.channels));
  // This call counts in frames, not samples, so the buffer has to hold frames times channels.
  const sf_count_t got = sf_readf_short(file, clip.pcm.data(), info.frames);
  // A short read is cut to what arrived, so that no zeros are taken for silence.
  clip.pcm.resize(static_cast<std::size_t>(got * info.channels));
  sf_close(file);
  return clip;
}

// Binary mode keeps the bytes exact for comparing. A missing file gives an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names without their extension, so they compare directly with the table; the manifest is passed
// over. The directory must exist, or the iterator throws.
std::set<std::string> WavNamesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".wav") names.insert(entry.path().stem().string());
  return names;
}

std::set<std::string> ExpectedNames() {
  std::set<std::string> names;
  for (const Expected& e : kClips) names.insert(e.name);
  return names;
}

// Works in int because the magnitude of -32768 does not fit in 16 bits.
int MaxAbs(const std::vector<std::int16_t>& pcm) {
  int peak = 0;
  for (std::int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// The largest jump between neighbours, up to 65535, so int is needed here too. Fewer than two
// samples give 0.
int LargestStep(const std::vector<std::int16_t>& pcm) {
  int step = 0;
  for (std::size_t i = 1; i < pcm.size(); ++i) step = std::max(step, std::abs(pcm[i] - pcm[i - 1]));
  return step;
}

// The range must lie inside the clip and count must be above zero; neither is checked here.
double Rms(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
  return std::sqrt(sum / static_cast<double>(count));
}

// The sounds are generated once for the whole suite and the tests share the directory, so a test
// must only read from it.
class GeneratedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running at the same time apart.
    dir_ = fs::temp_directory_path() / ("quenza_sfxgen_" + std::to_string(::getpid()));
    // Files left from an earlier run would otherwise count as generated ones.
    fs::remove_all(dir_);
    sfxgen::GenerateSounds(dir_);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static fs::path dir_;
};

fs::path GeneratedSounds::dir_;

TEST_F(GeneratedSounds, WritesEveryClipAsSmallPcmWav) {
  // Comparing sets catches an extra clip as well as a missing one.
  EXPECT_EQ(WavNamesIn(dir_), ExpectedNames());
  std::uintmax_t total = 0;
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    const fs::path path = dir_ / (std::string(e.name) + ".wav");
    // Stops here because file_size throws for a missing file.
    ASSERT_TRUE(fs::exists(path));
    total += fs::file_size(path);
    const Clip clip = ReadClip(path);
    EXPECT_EQ(clip.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_TRUE(clip.rate == 22050 || clip.rate == 44100) << clip.rate;
    EXPECT_EQ(clip.channels, 1);
    EXPECT_GE(clip.seconds(), e.minSeconds);
    EXPECT_LE(clip.seconds(), e.maxSeconds);
  }
  // The limit is for all clips together: 6 MiB.
  EXPECT_LT(total, 6u * 1024u * 1024u);
}

TEST_F(GeneratedSounds, EveryClipIsAudibleUnclippedAndCentred) {
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    const Clip clip = ReadClip(dir_ / (std::string(e.name) + ".wav"));
    // Also catches a failed read, and protects the division by the size below.
    ASSERT_FALSE(clip.pcm.empty());
    const int peak = MaxAbs(clip.pcm);
    EXPECT_GT(peak, 0.2 * kFullScale);  // clearly audible
    EXPECT_LT(peak, 0.95 * kFullScale);  // headroom: never at or near full scale
    // A lone spike could pass the peak check; this asks for level over the whole clip, above about
    // 164.
    EXPECT_GT(Rms(clip.pcm, 0, clip.pcm.size()), 0.005 * kFullScale);
    double sum = 0.0;
    for (std::int16_t s : clip.pcm) sum += s;
    // The mean must stay within about 66 steps of zero.
    EXPECT_LT(std::fabs(sum / static_cast<double>(clip.pcm.size())), 0.002 * kFullScale);  // no DC offset
  }
}

TEST_F(GeneratedSounds, OneShotsStartAndEndInSilence) {
  for (const Expected& e : kClips) {
    if (e.loop) continue;
    SCOPED_TRACE(e.name);
    const Clip clip = ReadClip(dir_ / (std::string(e.name) + ".wav"));
    // front() and back() need samples to look at.
    ASSERT_GT(clip.pcm.size(), 2u);
    // Near zero at both ends, so starting or stopping the sound makes no click.
    EXPECT_LE(std::abs(clip.pcm.front()), 8);
    EXPECT_LE(std::abs(clip.pcm.back()), 8);
  }
}

TEST_F(GeneratedSounds, LoopsJoinWithoutAStep) {
  for (const Expected& e : kClips) {
    if (!e.loop) continue;
    SCOPED_TRACE(e.name);
    const Clip clip = ReadClip(dir_ / (std::string(e.name) + ".wav"));
    ASSERT_GT(clip.pcm.size(), 1000u);
    // In a loop the first sample follows the last, so this is the step heard at the join.
    const int join = std::abs(clip.pcm.back() - clip.pcm.front());
    EXPECT_LE(join, 0.03 * kFullScale);
    // The fixed limit, about 983, is loose for a quiet clip; the join must also be no larger than
    // a step the clip already contains.
    EXPECT_LE(join, LargestStep(clip.pcm));
    // Across the join the level carries on: a tail missing from the head would show as a gap.
    const std::size_t window = static_cast<std::size_t>(clip.rate) / 50;
    // The window is 20 ms, 441 samples at 22050. Clips of up to four windows are left out, as two
    // windows would cover half of them or more and say little about the ends.
    if (clip.pcm.size() > 4 * window) {
      const double tail = Rms(clip.pcm, clip.pcm.size() - window, window);
      const double head = Rms(clip.pcm, 0, window);
      // Checked in both directions, so neither end may be more than four times as loud as the
      // other.
      EXPECT_GT(head, tail / 4.0);
      EXPECT_GT(tail, head / 4.0);
    }
  }
}

TEST_F(GeneratedSounds, ManifestListsEveryClipWithItsPath) {
  const nlohmann::json manifest = nlohmann::json::parse(ReadText(dir_ / "sounds.json"));
  std::set<std::string> listed;
  for (const auto& entry : manifest.at("clips")) {
    const std::string name = entry.at("name");
    SCOPED_TRACE(name);
    listed.insert(name);
    // The path is written without the file extension.
    EXPECT_EQ(entry.at("path"), "sounds/" + name);
    EXPECT_FALSE(entry.at("description").get<std::string>().empty());
    const auto expected = std::find_if(std::begin(kClips), std::end(kClips), [&](const Expected& e) { return e.name == name; });
    // Must stop on an unknown name, since the iterator is dereferenced next.
    ASSERT_NE(expected, std::end(kClips));
    EXPECT_EQ(entry.at("loop").get<bool>(), expected->loop);
    const Clip clip = ReadClip(dir_ / (name + ".wav"));
    // The tolerance leaves room for a length rounded to milliseconds.
    EXPECT_NEAR(entry.at("seconds").get<double>(), clip.seconds(), 0.0011);
  }
  EXPECT_EQ(listed, ExpectedNames());
}

TEST_F(GeneratedSounds, SecondRunWritesTheSameBytes) {
  // A sibling and not a subdirectory, which the loop over dir_ would list as an entry.
  const fs::path again = dir_.string() + "_again";
  fs::remove_all(again);
  sfxgen::GenerateSounds(again);
  for (const auto& entry : fs::directory_iterator(dir_)) {
    SCOPED_TRACE(entry.path().filename().string());
    // A file missing from the second run reads as empty and so differs. The manifest is compared
    // too.
    EXPECT_EQ(ReadText(entry.path()), ReadText(again / entry.path().filename()));
  }
  fs::remove_all(again);
}

// Catches a generator change whose sounds were not regenerated and committed. Rounding may differ by
// one step between builds, so samples are compared within one step.
TEST_F(GeneratedSounds, CommittedAssetsMatchTheGenerator) {
  const char* assets = std::getenv("QUENZA_ASSETS");
  // Skipping also leaves the test, so the null pointer is not used below.
  if (!assets) GTEST_SKIP() << "QUENZA_ASSETS not set";
  const fs::path committed = fs::path(assets) / "sounds";
  // Listing a missing directory would throw.
  ASSERT_TRUE(fs::is_directory(committed));
  EXPECT_EQ(WavNamesIn(committed), ExpectedNames());
  EXPECT_EQ(ReadText(committed / "sounds.json"), ReadText(dir_ / "sounds.json"));
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    const Clip fresh = ReadClip(dir_ / (std::string(e.name) + ".wav"));
    const Clip shipped = ReadClip(committed / (std::string(e.name) + ".wav"));
    ASSERT_EQ(shipped.rate, fresh.rate);
    ASSERT_EQ(shipped.channels, fresh.channels);
    // The loop below uses one index for both clips, so their sizes must be equal first.
    ASSERT_EQ(shipped.pcm.size(), fresh.pcm.size());
    int worst = 0;
    for (std::size_t i = 0; i < fresh.pcm.size(); ++i) worst = std::max(worst, std::abs(fresh.pcm[i] - shipped.pcm[i]));
    // The worst difference is gathered first, so a mismatch is reported once per clip and not for
    // each sample.
    EXPECT_LE(worst, 1);
  }
}

}  // namespace

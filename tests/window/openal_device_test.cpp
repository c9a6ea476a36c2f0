// Sound through OpenAL Soft, captured by its wave-file output: voices follow their sources' play,
// pause, stop, position and one-shots, and a missing device means silence with one log line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/sdl/openal_device.h"
#include "tests/support/engine_fixture.h"

namespace {

std::shared_ptr<engine::AudioClip> Tone(float seconds, float hz = 440.0f) {
  auto c = std::make_shared<engine::AudioClip>();
  c->name = "tone";
  c->frequency = 22050;
  c->channels = 1;
  c->samples.resize(static_cast<std::size_t>(seconds * c->frequency));
  for (std::size_t i = 0; i < c->samples.size(); ++i)
    c->samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / c->frequency);
  return c;
}

class SoundDevice : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    assets.Write("scenes/Empty.json", R"({"objects": []})");
    wave_ = (data.path() / "out.wav").string();
    data.Write("alsoft.conf", "[general]\ndrivers = wave\n[wave]\nfile = " + wave_ + "\n");
    // OpenAL Soft reads its configuration when the first device opens.
    setenv("ALSOFT_CONF", (data.path() / "alsoft.conf").c_str(), 1);
    StartEngine(assets.str());
    eng().LoadSceneNow("Empty");
  }
  engine::AudioSource& Source(std::shared_ptr<engine::AudioClip> clip) {
    auto* s = eng().activeScene()->CreateObject("Speaker").AddComponent<engine::AudioSource>();
    s->clip = std::move(clip);
    return *s;
  }
  // Frames of game time, with real time passing so the device's mixer runs.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Loudest sample of the captured output, from the file's "data" chunk (16-bit PCM or float).
  int Peak() {
    std::ifstream in(wave_, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t i) { return b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (static_cast<unsigned>(b[i + 3]) << 24); };
    int bits = 16;
    for (std::size_t i = 12; i + 8 <= b.size();) {
      const std::string id(b.begin() + static_cast<long>(i), b.begin() + static_cast<long>(i) + 4);
      const std::size_t size = u32(i + 4);
      if (id == "fmt ") bits = b[i + 8 + 14] | (b[i + 8 + 15] << 8);
      if (id == "data") {
        int peak = 0;
        const std::size_t end = std::min(b.size(), i + 8 + size);
        for (std::size_t k = i + 8; k + bits / 8 <= end; k += bits / 8) {
          if (bits == 16) {
            const auto v = static_cast<std::int16_t>(b[k] | (b[k + 1] << 8));
            peak = std::max(peak, std::abs(static_cast<int>(v)));
          } else if (bits == 32) {
            const std::uint32_t raw = u32(k);
            float f;
            std::memcpy(&f, &raw, 4);
            peak = std::max(peak, static_cast<int>(std::abs(f) * 32767.0f));
          }
        }
        return peak;
      }
      i += 8 + size + (size & 1);
    }
    return -1;  // no data chunk
  }
  std::string wave_;
};

TEST_F(SoundDevice, VoicesFollowTheirSources) {
  std::string error;
  auto device = engine::OpenAlDevice::Open(error);
  ASSERT_TRUE(device) << error;
  engine::OpenAlDevice* al = device.get();
  eng().SetAudioDevice(std::move(device));

  auto& music = Source(Tone(2.0f));
  music.loop = true;
  music.Play();
  Run(3);
  EXPECT_EQ(al->playingVoices(), 1);
  music.Pause();
  Run(1);
  EXPECT_EQ(al->playingVoices(), 0);
  music.UnPause();
  Run(1);
  EXPECT_EQ(al->playingVoices(), 1);
  // A new play position restarts the voice there (music resuming across scenes).
  music.SetTimeSamples(30000);
  Run(1);
  EXPECT_NEAR(al->VoiceSampleOffset(music), 30000, 2000);
  eng().listenerPaused = true;
  Run(1);
  EXPECT_EQ(al->playingVoices(), 0);
  eng().listenerPaused = false;
  Run(1);
  EXPECT_EQ(al->playingVoices(), 1);
  music.PlayOneShot(Tone(0.5f, 660.0f), 0.8f);
  Run(1);
  EXPECT_EQ(al->playingVoices(), 2);
  EXPECT_TRUE(music.pendingOneShots.empty());
  music.Stop();
  Run(30);
  EXPECT_EQ(al->playingVoices(), 1);  // only the one-shot, until it ends
  // A delayed play starts only after its delay; a stop before then cancels it.
  auto& later = Source(Tone(0.5f));
  later.PlayDelayed(0.5f);
  Run(2);
  EXPECT_EQ(al->VoiceSampleOffset(later), 0);
  later.Stop();
  Run(40);
  EXPECT_FALSE(later.isPlaying());
  eng().SetAudioDevice(nullptr);  // closes the device, finishing the file
  EXPECT_GT(Peak(), 4000);        // the tone reached the output
}

TEST_F(SoundDevice, VolumeAndMuteReachTheOutput) {
  for (bool muted : {true, false}) {
    std::string error;
    auto device = engine::OpenAlDevice::Open(error);
    ASSERT_TRUE(device) << error;
    eng().SetAudioDevice(std::move(device));
    auto& s = Source(Tone(1.0f));
    s.mute = muted;
    s.volume = 0.5f;
    s.Play();
    Run(20);
    eng().SetAudioDevice(nullptr);
    if (muted)
      EXPECT_LT(Peak(), 50);
    else
      EXPECT_GT(Peak(), 3000);
    eng().activeScene()->Destroy(s.gameObject());
    Step();
  }
}

TEST_F(SoundDevice, DestroyedAndDisabledSourcesFallSilent) {
  std::string error;
  auto device = engine::OpenAlDevice::Open(error);
  ASSERT_TRUE(device) << error;
  engine::OpenAlDevice* al = device.get();
  eng().SetAudioDevice(std::move(device));
  auto& a = Source(Tone(2.0f));
  auto& b = Source(Tone(2.0f));
  a.Play();
  b.Play();
  Run(2);
  EXPECT_EQ(al->playingVoices(), 2);
  a.gameObject().SetActive(false);
  Run(1);
  EXPECT_EQ(al->playingVoices(), 1);
  eng().activeScene()->Destroy(b.gameObject());
  Run(2);
  EXPECT_EQ(al->playingVoices(), 0);
  eng().LoadSceneNow("Empty");  // a scene change leaves no voice behind
  Run(1);
  EXPECT_EQ(al->playingVoices(), 0);
}

TEST_F(SoundDevice, NoDeviceMeansSilenceOneLogLineAndPositionsStillAdvance) {
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  eng().log().ClearLines();
  eng().SetAudioDevice(engine::OpenSoundDevice(eng()));
  int lines = 0;
  for (const auto& l : eng().log().lines()) lines += l.rfind("Audio: ", 0) == 0;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(eng().log().Contains("sound is silent"));
  auto& music = Source(Tone(4.0f));
  music.Play();
  Step(60);
  EXPECT_NEAR(music.timeSamples(), 22050, 400);
  EXPECT_TRUE(music.isPlaying());
}

}  // namespace

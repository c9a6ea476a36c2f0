// WAV output through libsndfile.
#include "tools/sfxgen/synth/wav_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sfxgen {

std::vector<std::int16_t> ToPcm16(const Signal& s) {
  std::vector<std::int16_t> pcm(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Clamping comes first so that an overdriven sample saturates instead of overflowing the
    // 16-bit cast. Full scale is symmetric: -1.0 gives -32767, and 0.5 gives 16383.5, which lround
    // takes to 16384.
    const double v = std::clamp(static_cast<double>(s[i]), -1.0, 1.0) * 32767.0;
    pcm[i] = static_cast<std::int16_t>(std::lround(v));
  }
  return pcm;
}

void WriteWav(const std::filesystem::path& path, const Signal& s) {
  SF_INFO info{};
  info.samplerate = s.rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
  // A failed open leaves no handle to query, so the reason comes from libsndfile's global error
  // state.
  if (!file) throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
  const std::vector<std::int16_t> pcm = ToPcm16(s);
  const sf_count_t written = sf_write_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size()));
  // Closes before checking the count, so a short write still releases the handle before the throw.
  const int closed = sf_close(file);
  if (written != static_cast<sf_count_t>(pcm.size()) || closed != 0)
    throw std::runtime_error("short write to " + path.string());
}

}  // namespace sfxgen

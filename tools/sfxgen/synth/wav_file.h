// Writes a signal as a 16-bit PCM mono WAV file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

// Rounds to 16 bits (no dither, so the bytes are the same every run). Throws on a write failure.
std::vector<std::int16_t> ToPcm16(const Signal& s);
void WriteWav(const std::filesystem::path& path, const Signal& s);

}  // namespace sfxgen

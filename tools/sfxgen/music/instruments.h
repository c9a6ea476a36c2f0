// The music's instruments: pad, pluck, bass, bell, marimba and soft drums.
#pragma once

#include <cstdint>

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

// Three detuned saws through a gentle low-pass, slow in and out.
Signal PadVoice(double hz, double held, double attack, double release);
Signal BassVoice(double hz, double held);
Signal MarimbaVoice(double hz);
Signal KickVoice();
Signal ShakerVoice(std::uint64_t seed);
Signal RimVoice(std::uint64_t seed);

}  // namespace sfxgen

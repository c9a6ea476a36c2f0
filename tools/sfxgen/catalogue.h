// Every clip the game ships: its file name, what it is for, whether it loops, and how it is made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

struct ClipSpec {
  std::string name;         // file assets/sounds/NAME.wav, referenced by scenes as "sounds/NAME"
  std::string description;  // one line for the manifest
  bool loop;
  std::function<Signal()> render;
};

// In manifest order.
std::vector<ClipSpec> Catalogue();

}  // namespace sfxgen

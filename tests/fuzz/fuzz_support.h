// What every fuzz target shares: one quiet engine over the real assets, made on first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace fuzz {

inline engine::Engine& QuietEngine() {
  static std::unique_ptr<engine::Engine> engine = [] {
    engine::EngineOptions o;
    o.assetsDir = QUENZA_FUZZ_ASSETS;
    o.logToStderr = false;  // parsers log every bad piece; the fuzzer only wants crashes
    return std::make_unique<engine::Engine>(o);
  }();
  return *engine;
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz

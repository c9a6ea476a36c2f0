// An engine over a data folder of its own (and an assets folder to write into), for the fuzz
// targets whose input is a file the game reads from there.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/engine.h"

namespace fuzz {

struct Folders {
  std::filesystem::path data, assets;
};

inline const Folders& FoldersOnce() {
  static const Folders folders = [] {
    const auto root = std::filesystem::temp_directory_path() / ("quenza-fuzz-" + std::to_string(getpid()));
    Folders f{root / "data", root / "assets"};
    std::filesystem::create_directories(f.data);
    std::filesystem::create_directories(f.assets / "config");
    return f;
  }();
  return folders;
}

inline engine::Engine& DataEngine() {
  static std::unique_ptr<engine::Engine> engine = [] {
    engine::EngineOptions o;
    o.assetsDir = FoldersOnce().assets.string();
    o.dataDir = FoldersOnce().data.string();
    o.logToStderr = false;
    return std::make_unique<engine::Engine>(o);
  }();
  return *engine;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace fuzz

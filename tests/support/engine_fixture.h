// Shared test helpers: temporary folders and a running engine over a chosen assets folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/core/engine.h"

namespace testing_support {

// A fresh folder removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("quenza-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  // Writes a file below the folder, creating parent folders.
  void Write(const std::string& relative, const std::string& text) const {
    auto p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

// The repository's assets folder (ctest passes it in QUENZA_ASSETS).
inline std::string RepoAssets() {
  const char* a = std::getenv("QUENZA_ASSETS");
  return a ? a : "assets";
}

// An engine with its own data folder, the log kept in memory and quiet on stderr.
class EngineTest : public ::testing::Test {
 protected:
  void StartEngine(const std::string& assetsDir, bool withDataDir = true) {
    engine::EngineOptions o;
    o.assetsDir = assetsDir;
    o.dataDir = withDataDir ? data.str() : "";
    o.keepLogLines = true;
    o.logToStderr = false;
    engine_ = std::make_unique<engine::Engine>(o);
  }
  void TearDown() override { engine_.reset(); }
  engine::Engine& eng() { return *engine_; }
  // Runs n frames of 1/60 s.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine_->input().BeginFrame();
      engine_->Frame(1.0f / 60.0f);
    }
  }

  TempDir data;
  TempDir assets;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support

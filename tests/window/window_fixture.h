// A real window over an empty scene, for renderer and backend tests (run under Xvfb by ctest).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/sdl/sdl_backend.h"
#include "tests/support/engine_fixture.h"

namespace window_testing {

// Gives a test an engine with a real window and an empty scene, and lets it look at what was
// drawn. A test adds cameras and meshes, calls Draw to run and render one frame, and then reads
// colours from the pixels that Draw copied back. Those pixels stay as they were until the next
// Draw, so changes to the scene do not show in At before that. The engine is made before the
// backend and outlives it.
class WindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 240, kHeight = 320;

  void SetUp() override {
    // The scene and font files are put in place before the engine is built on this folder.
    assets.Write("scenes/Empty.json", R"({"objects": []})");
    // copy_file does not create folders, so the target folder has to exist first.
    std::filesystem::create_directories(assets.path() / "fonts");
    std::filesystem::copy_file(std::filesystem::path(testing_support::RepoAssets()) / "fonts" / "fonts.json",
                               assets.path() / "fonts" / "fonts.json");
    engine::EngineOptions o;
    o.assetsDir = assets.str();
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    o.keepLogLines = true;
    o.logToStderr = false;
    engine_ = std::make_unique<engine::Engine>(o);
    std::string error;
    backend_ = engine::SdlBackend::Open(*engine_, kWidth, kHeight, error);
    // On failure SetUp ends here and GoogleTest skips the test body but still calls TearDown,
    // where resetting an empty pointer does no harm.
    ASSERT_TRUE(backend_) << "no window: " << error << " (these tests run under xvfb-run)";
    backend_->SetPacing(false);
    engine_->LoadSceneNow("Empty");
  }
  void TearDown() override {
    // The backend was opened on the engine, so it goes first.
    backend_.reset();
    engine_.reset();
  }

  engine::Engine& eng() { return *engine_; }
  // Refers to the active scene, so it is valid only after SetUp has loaded one.
  engine::Scene& scene() { return *engine_->activeScene(); }

  // The black background makes whatever is drawn stand out when a test measures brightness.
  engine::Camera& AddCamera(const std::string& name, glm::vec3 position = {0, 0, -10}) {
    auto& o = scene().CreateObject(name);
    o.transform().localPosition = position;
    auto* c = o.AddComponent<engine::Camera>();
    c->backgroundColor = {0, 0, 0, 1};
    return *c;
  }
  std::shared_ptr<engine::Material> Colour(glm::vec4 c, const std::string& shader = "Unlit") {
    auto m = std::make_shared<engine::Material>();
    m->shader = shader;
    m->color = c;
    return m;
  }
  engine::GameObject& AddMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material, glm::vec3 position = {0, 0, 0}) {
    auto& o = scene().CreateObject(name);
    o.transform().localPosition = position;
    o.AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return o;
  }

  // One frame of logic and drawing; the pixels are read back afterwards.
  void Draw() {
    engine_->input().BeginFrame();
    backend_->PollEvents(*engine_);
    engine_->Frame(1.0f / 60.0f);
    // Has to be asked for before Render, because the pixels are read only after it.
    backend_->KeepNextFrame();
    backend_->Render(*engine_);
    // A failed assertion leaves Draw only; the calling test goes on unless it checks for failures
    // itself.
    ASSERT_TRUE(backend_->renderer().ReadPixels(pixels_, width_, height_));
  }
  // Pixel at (x, y), origin bottom-left.
  glm::ivec3 At(int x, int y) const {
    // Uses the size that ReadPixels reported, so Draw must have run first. Coordinates are not
    // checked against the range.
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  glm::ivec3 Centre() const { return At(width_ / 2, height_ / 2); }
  // Where a world point shows through the main camera.
  glm::ivec3 AtWorld(glm::vec3 world) const {
    // Needs a main camera and a point that lands inside the window; fractions of a pixel are cut
    // off.
    glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return At(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  testing_support::TempDir assets;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::SdlBackend> backend_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

// Plain average of the channels, rounded down: (255, 0, 0) gives 85.
inline int Brightness(glm::ivec3 c) { return (c.r + c.g + c.b) / 3; }

}  // namespace window_testing

// The executable's run loop and command-line options, shared by the game's main and by tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/backend.h"
#include "engine/core/engine.h"
#include "engine/input/input_script.h"

namespace engine {

struct AppOptions {
  bool headless = false;
  long frames = -1;  // quit after this many frames; -1: run until quit
  std::string inputFile;
  std::string dataDir;
  std::string assetsDir;
  std::string scene;
  int width = 0, height = 0;  // 0: the backend's default
  std::string lang;
  std::uint64_t seed = 1;
  struct Shot {
    long frame;
    std::string file;
  };
  std::vector<Shot> screenshots;
  bool help = false;
  // Game options: name -> value, for options the game declared.
  std::vector<std::pair<std::string, std::string>> game;
};

// An option the game adds (for example --level T/P/L).
struct GameOption {
  std::string name;       // "--level"
  std::string valueName;  // "T/P/L"; empty for a flag
  std::string help;
  bool valueOptional = false;  // the value may be left out (the next word then starts with "--" or is missing)
};

struct GameHooks {
  std::string firstScene;
  std::vector<GameOption> options;
  std::function<void(ComponentRegistry&)> registerComponents;
  // Called after the engine exists and before the first scene loads; may change the start scene.
  // A non-empty result is an exit code: the game handled the run itself (e.g. a tool command).
  std::function<std::optional<int>(Engine&, const AppOptions&, std::string& startScene)> beforeStart;
  BackendFactory windowBackend = nullptr;
};

// Parses argv; on error returns nullopt and fills error.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, const GameHooks& hooks, std::string& error);
std::string UsageText(const GameHooks& hooks);
// The user's data folder for the game (XDG data home), created when missing.
std::string DefaultDataDir();

// Feeds scripted input frame by frame, turning taps and world drags into pointer events.
class InputPlayer {
 public:
  explicit InputPlayer(std::vector<InputEvent> events) : events_(std::move(events)) {}
  // Applies the events of the frame about to run (frame numbers count from 1).
  void Apply(Engine& engine, long frame);
  // A tap's release is still to come until its frame has run.
  bool finished() const { return next_ >= events_.size() && active_.empty() && pendingUps_.empty(); }

 private:
  struct Active {
    long startFrame;
    int frames;
    glm::vec2 from, to;
  };
  std::vector<InputEvent> events_;
  std::size_t next_ = 0;
  std::vector<Active> active_;
  std::vector<std::pair<long, glm::vec2>> pendingUps_;
};

// Where a world point shows on screen (bottom-left origin), through the scene's main camera.
std::optional<glm::vec2> WorldToScreen(Engine& engine, const glm::vec3& world);
// Where an object shows: through the first camera (highest depth first) that has it in view.
std::optional<glm::vec2> ObjectOnScreen(Engine& engine, const std::string& objectName);

int RunApplication(int argc, char** argv, const GameHooks& hooks);

}  // namespace engine

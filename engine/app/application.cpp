// The run loop: options, engine, backend, scripted input, frames and screenshots.
#include "engine/app/application.h"

#include <signal.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/app/instance_lock.h"
#include "engine/core/scene_loader.h"
#include "engine/resources/text_file.h"
#include "engine/text/fonts.h"

namespace engine {

namespace {

// Runs the program from command line to exit code, beginning with the asset folder, which is the
// first found of option, environment variable, folder beside the executable and build-time or
// relative default. RunApplication checks options and input script before it takes the data
// folder's lock, then builds engine and backend and loops over frames until a quit or the frame
// limit. It returns 2 for bad options or script, 3 when the data folder is in use, 1 for a failed
// window, load or headless save, and otherwise 0 or the start hook's own code.
std::string FindAssets(const AppOptions& o) {
  namespace fs = std::filesystem;
  if (!o.assetsDir.empty()) return o.assetsDir;
  if (const char* env = std::getenv("QUENZA_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && fs::is_directory(exe.parent_path() / "assets", ec)) return (exe.parent_path() / "assets").string();
#ifdef QUENZA_SOURCE_ASSETS
  return QUENZA_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

// Glyph cells the build baked next to the executable, so a window's first frames render none.
void UseBakedGlyphs() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path cache = fs::read_symlink("/proc/self/exe", ec).parent_path() / "glyphs.cache";
  std::string problem;
  // If the executable's link could not be read, the path above is only a relative name, and the
  // error check keeps it from being used. The problem text is dropped, as starting does not depend
  // on the cache.
  if (!ec && fs::is_regular_file(cache, ec)) FontLibrary::Shared().UseGlyphCache(cache.string(), problem);
}

// Set by a signal asking the game to end; the loop ends as on a window close, with its save.
std::atomic<int> endRequested{0};
static_assert(std::atomic<int>::is_always_lock_free);

void RequestEnd(int signal) { endRequested.store(signal); }

// A terminal closing (SIGHUP), a service manager stopping the game (SIGTERM) and Ctrl-C end the
// game the way a closed window does, never on the spot with what is only in memory.
void EndOnSignals() {
  endRequested.store(0);
  struct sigaction action {};
  action.sa_handler = RequestEnd;
  action.sa_flags = SA_RESETHAND;  // a second signal ends a game that does not end at once
  sigemptyset(&action.sa_mask);
  for (int s : {SIGTERM, SIGHUP, SIGINT}) sigaction(s, &action, nullptr);
}

int Run(const std::vector<std::string>& args, const GameHooks& hooks);

}  // namespace

int RunApplication(int argc, char** argv, const GameHooks& hooks) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return Run(args, hooks);
  } catch (const std::filesystem::filesystem_error& e) {
    // Paths come from outside (options, the environment): whatever one does, it is said, not a crash.
    std::cerr << "quenza: " << e.what() << "\n";
    return 1;
  }
}

namespace {

int Run(const std::vector<std::string>& args, const GameHooks& hooks) {
  std::string error;
  auto parsed = ParseOptions(args, hooks, error);
  if (!parsed) {
    std::cerr << "quenza: " << error << "\n";
    return 2;
  }
  AppOptions opts = *parsed;
  if (opts.help) {
    std::cout << UsageText(hooks);
    return 0;
  }

  std::vector<InputEvent> script;
  if (!opts.inputFile.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(opts.inputFile, ec)) {
      std::cerr << "quenza: the input script " << opts.inputFile << " is a folder, not a file\n";
      return 2;
    }
    const TextFile read = ReadTextFile(opts.inputFile);
    if (!read.text) {
      std::cerr << "quenza: the input script " << opts.inputFile << " " << read.problem << "\n";
      return 2;
    }
    try {
      script = ParseInputScript(*read.text, opts.inputFile);
    } catch (const InputScriptError& e) {
      std::cerr << "quenza: " << e.what() << "\n";
      return 2;
    }
  }

  bool window = !opts.headless && hooks.windowBackend;
  EngineOptions eo;
  eo.assetsDir = FindAssets(opts);
  eo.dataDir = opts.dataDir.empty() ? DefaultDataDir() : opts.dataDir;
  eo.screenWidth = opts.width ? opts.width : (window ? 540 : 1080);
  eo.screenHeight = opts.height ? opts.height : (window ? 960 : 1920);
  eo.seed = opts.seed;
  eo.deviceLanguage = opts.lang;
  for (const auto& s : opts.screenshots) eo.screenshots.push_back(std::to_string(s.frame) + ":" + s.file);

  // A second copy on the same data folder would play on a store the first one overwrites.
  InstanceLock instance(eo.dataDir);
  if (!instance.held()) {
    std::cerr << "quenza: the game is already running with the data folder " << eo.dataDir << "\n";
    return 3;
  }

  Engine engine(eo);
  if (hooks.registerComponents) hooks.registerComponents(engine.registry());
  if (window) UseBakedGlyphs();

  std::unique_ptr<Backend> backend;
  if (window) {
    backend = hooks.windowBackend(engine, eo.screenWidth, eo.screenHeight);
    if (!backend) {
      std::cerr << "quenza: cannot open a window (is a display available?); use --headless to run without one\n";
      return 1;
    }
  } else {
    backend = std::make_unique<HeadlessBackend>();
  }
  engine.SetAudioDevice(backend->CreateAudioDevice(engine));
  EndOnSignals();  // after the backend, whose own handlers would end only a window

  std::string start = opts.scene.empty() ? hooks.firstScene : opts.scene;
  if (hooks.beforeStart)
    if (auto code = hooks.beforeStart(engine, opts, start)) return *code;

  InputPlayer player(std::move(script));
  long frame = 0;
  try {
    engine.LoadSceneNow(start);
    while (!engine.quitRequested()) {
      if (const int signal = endRequested.load()) {
        engine.log().Line("Ending on signal " + std::to_string(signal));
        break;
      }
      ++frame;
      engine.input().BeginFrame();
      backend->PollEvents(engine);
      player.Apply(engine, frame);
      engine.Frame(backend->NextFrameDelta(engine));
      for (const auto& s : opts.screenshots)
        if (s.frame == frame) backend->KeepNextFrame();
      // The frame that loaded a scene keeps the last picture on screen (the new scene is drawn
      // from its first frame on, once its start steps have run).
      if (engine.sceneReadyToShow()) backend->Render(engine);
      for (const auto& s : opts.screenshots)
        if (s.frame == frame && !backend->Screenshot(engine, s.file))
          engine.log().Line("Screenshot " + s.file + " skipped: nothing was rendered");
      if (opts.frames > 0 && frame >= opts.frames) break;
    }
  } catch (const LoadError& e) {
    std::cerr << "quenza: " << e.what() << "\n";
    engine.prefs().SaveBeforeExit();
    return 1;
  }
  // The status says what the last save really did, after its own retry.
  const bool saved = engine.prefs().SaveBeforeExit();
  engine.log().Line("Stopped after " + std::to_string(frame) + " frames");
  if (!saved) {
    // A run that lost progress, in a window or scripted, must not pass for a good one.
    std::cerr << "quenza: progress could not be saved"
              << (engine.prefs().problem().empty() ? "" : " (" + engine.prefs().problem() + ")") << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

}  // namespace engine

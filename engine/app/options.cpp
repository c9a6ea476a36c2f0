// Command-line options of the executable.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/app/application.h"

namespace engine {

namespace {

// Turns the command line into AppOptions and builds the matching help text. ParseOptions walks the
// words once, trying the built-in names first and then the options declared in GameHooks; the
// first bad word ends the walk with a message in error and no result. Numbers must fill their
// whole text, so 12x, an empty word or an overflowing value is refused.
template <class T>
bool Number(const std::string& s, T& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  fs::path base;
  // A variable that is set but empty counts as unset. With HOME=/home/me and no XDG_DATA_HOME the
  // result is /home/me/.local/share/quenza.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = fs::path(home) / ".local" / "share";
  else {
    std::error_code ec;
    base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
  }
  return (base / "quenza").string();
}

std::string UsageText(const GameHooks& hooks) {
  std::ostringstream o;
  o << "Usage: quenza [options]\n"
       "  --headless              run without a window, sound device or GPU\n"
       "  --frames N              quit after N frames (the store is flushed)\n"
       "  --input FILE            play a recorded input script\n"
       "  --data-dir DIR          where the store and the log live\n"
       "  --assets DIR            the assets folder\n"
       "  --scene NAME            the first scene\n"
       "  --size WxH              screen size in pixels\n"
       "  --lang NAME             the device language to report (e.g. French or fr_FR)\n"
       "  --seed N                seed of the random numbers\n"
       "  --screenshot FRAME:FILE.png   write a screenshot after that frame (window only; repeatable)\n";
  for (const auto& g : hooks.options) {
    // Padded to 24 characters to line up with the built-in rows: --level T/P/L is 13 long and gets
    // 11 spaces. A longer one still gets one.
    std::string left = g.name + (g.valueName.empty() ? "" : g.valueOptional ? " [" + g.valueName + "]" : " " + g.valueName);
    o << "  " << left << std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') << g.help << "\n";
  }
  o << "  --help                  this text\n";
  return o.str();
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, const GameHooks& hooks, std::string& error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word whatever it looks like, and moves i onto it so the loop does not read it
    // as an option. The reference a still names the option afterwards.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      auto v = value();
      if (!v) return std::nullopt;
      if (!Number(*v, o.frames) || o.frames < 1) {
        error = "--frames takes a whole number of 1 or more";
        return std::nullopt;
      }
    } else if (a == "--input" || a == "--data-dir" || a == "--assets" || a == "--scene" || a == "--lang") {
      auto v = value();
      if (!v) return std::nullopt;
      (a == "--input" ? o.inputFile : a == "--data-dir" ? o.dataDir : a == "--assets" ? o.assetsDir
                                                        : a == "--scene" ? o.scene : o.lang) = *v;
    } else if (a == "--size") {
      auto v = value();
      if (!v) return std::nullopt;
      auto x = v->find('x');
      // 540x960 splits at index 3 into 540 and 960. A second x is refused, because the height must
      // be a number to its end.
      if (x == std::string::npos || !Number(v->substr(0, x), o.width) || !Number(v->substr(x + 1), o.height) ||
          o.width < 16 || o.height < 16 || o.width > 16384 || o.height > 16384) {
        error = "--size takes WIDTHxHEIGHT in pixels, for example 540x960";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      auto v = value();
      if (!v) return std::nullopt;
      if (!Number(*v, o.seed)) {
        error = "--seed takes a whole number";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      auto v = value();
      if (!v) return std::nullopt;
      auto colon = v->find(':');
      AppOptions::Shot s{};
      // Only the first colon splits, so the file name may hold more of them; "30:" is refused
      // because no name follows.
      if (colon == std::string::npos || !Number(v->substr(0, colon), s.frame) || s.frame < 1 ||
          colon + 1 >= v->size()) {
        error = "--screenshot takes FRAME:FILE.png";
        return std::nullopt;
      }
      s.file = v->substr(colon + 1);
      o.screenshots.push_back(s);
    } else {
      const GameOption* g = nullptr;
      for (const auto& opt : hooks.options)
        if (opt.name == a) g = &opt;
      if (!g) {
        error = "unknown option " + a + " (see --help)";
        return std::nullopt;
      }
      std::string v;
      // A single dash does not count as the start of an option here, so -5 is still taken as the
      // value.
      bool omitted = g->valueOptional && (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0);
      if (!g->valueName.empty() && !omitted) {
        auto got = value();
        if (!got) return std::nullopt;
        v = *got;
      }
      // A flag and a left-out value both arrive as an empty string. A repeated option adds another
      // entry, in command-line order.
      o.game.emplace_back(a, v);
    }
  }
  return o;
}

}  // namespace engine

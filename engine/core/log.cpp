// Diagnostic log lines.
#include "engine/core/log.h"

#include <iostream>

#include "engine/core/engine.h"

namespace engine {

// Sends each line to the outputs that are switched on, with LogLine as the entry point that also
// works before an engine exists.
void Log::OpenFile(const std::string& path) { file_.open(path, std::ios::app); }

void Log::Line(const std::string& text) {
  if (echo_) std::cerr << text << '\n';
  // Flushed per line, so lines already written survive a crash.
  if (file_) file_ << text << '\n' << std::flush;
  if (keep_) lines_.push_back(text);
}

bool Log::Contains(const std::string& fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

void LogLine(const std::string& text) {
  if (Engine::Exists())
    Engine::Get().log().Line(text);
  else
    std::cerr << text << '\n';
}

}  // namespace engine

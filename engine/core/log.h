// The one diagnostic log: plain lines to stderr and to a file in the data folder.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  void Line(const std::string& text);
  void OpenFile(const std::string& path);
  void SetEcho(bool toStderr) { echo_ = toStderr; }
  // Lines kept in memory for tests (off by default).
  void KeepLines(bool keep) { keep_ = keep; }
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;
  void ClearLines() { lines_.clear(); }

 private:
  std::ofstream file_;
  bool echo_ = true;
  bool keep_ = false;
  std::vector<std::string> lines_;
};

// Writes one line to the running engine's log (stderr when there is none).
void LogLine(const std::string& text);

}  // namespace engine

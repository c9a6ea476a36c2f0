// Data-folder files: appends for logs of events, whole-file replacement for small records.
#include "engine/store/data_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/resources/text_file.h"

namespace engine::DataFiles {

namespace {

std::optional<std::filesystem::path> PathOf(const std::string& name) {
  if (!ValidName(name) || !Engine::Exists()) return std::nullopt;
  const std::string& dir = Engine::Get().options().dataDir;
  if (dir.empty()) return std::nullopt;
  return std::filesystem::path(dir) / name;
}

}  // namespace

bool ValidName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

bool AppendLine(const std::string& name, const std::string& line) {
  auto path = PathOf(name);
  if (!path) return false;
  std::ofstream out(*path, std::ios::binary | std::ios::app);
  out << line << '\n';
  out.flush();
  return static_cast<bool>(out);
}

std::optional<std::string> Read(const std::string& name) {
  auto path = PathOf(name);
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::exists(*path, ec)) return std::nullopt;
  TextFile read = ReadTextFile(*path);
  if (!read.text) LogLine("Data files: " + name + " " + read.problem + "; not read");
  return std::move(read.text);
}

bool Replace(const std::string& name, const std::string& text) {
  auto path = PathOf(name);
  if (!path) return false;
  std::filesystem::path temporary = *path;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, *path, ec);
  return !ec;
}

}  // namespace engine::DataFiles

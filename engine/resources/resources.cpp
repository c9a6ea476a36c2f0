// Resource lookup by path under the assets folder.
#include "engine/resources/resources.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/log.h"
#include "engine/resources/text_file.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Resource paths are relative and stay inside the assets folder.
bool SafeRelative(const std::string& path) {
  // An empty path is refused here, so List lets the empty folder name (the root itself) through
  // before asking.
  if (path.empty() || path[0] == '/') return false;
  // Whole path components are compared, so "a..b/c" passes and "a/../c" does not.
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  return true;
}

// The error_code overload turns a failed lookup into false instead of an exception.
bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

// Extensions are tried in the order given and the first regular file wins: for LoadText,
// "intro.txt" hides a plain "intro".
std::optional<std::string> Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) const {
  if (!SafeRelative(path)) return std::nullopt;
  fs::path base = fs::path(root_) / path;
  for (const auto& ext : extensions) {
    fs::path p = base;
    // Appends to the file name and replaces nothing: "menu.v2" with ".txt" becomes "menu.v2.txt".
    p += ext;
    if (IsFile(p)) return p.string();
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) const {
  auto file = FindFile(path, {".txt", ""});
  if (!file) return std::nullopt;
  TextFile read = ReadTextFile(*file);
  if (!read.text) LogLine("Resources: " + *file + " " + read.problem + "; not read");
  return std::move(read.text);
}

bool Resources::HasText(const std::string& path) const { return FindFile(path, {".txt", ""}).has_value(); }

std::vector<std::string> Resources::List(const std::string& folder) const {
  // The set both sorts and merges: "a.json" and "a.txt" are listed once, as "a".
  std::set<std::string> names;
  if (!folder.empty() && !SafeRelative(folder)) return {};
  std::error_code ec;
  fs::path dir = fs::path(root_) / folder;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    fs::path name = it->path().filename();
    names.insert(name.has_extension() ? name.stem().string() : name.string());
  }
  return {names.begin(), names.end()};
}

}  // namespace engine

// Packaged resources under the assets folder, looked up by path without extension.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
 public:
  explicit Resources(std::string root = "assets") : root_(std::move(root)) {}
  const std::string& root() const { return root_; }

  // A text resource is a regular file at PATH.txt or PATH (no extension); nothing else counts.
  std::optional<std::string> LoadText(const std::string& path) const;
  bool HasText(const std::string& path) const;
  // Names (without extension) of the resources directly in a folder, sorted; empty when missing.
  std::vector<std::string> List(const std::string& folder) const;
  // Full file path of a resource with one of the given extensions, if present.
  std::optional<std::string> FindFile(const std::string& path, const std::vector<std::string>& extensions) const;

 private:
  std::string root_;
};

}  // namespace engine

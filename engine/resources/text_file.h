// Whole files read from outside the program (assets, scripts, saved levels, sheets, JSON): read
// at most a size no real file of ours comes near, so a wrong path (a device, a huge file) is
// refused with a message instead of filling memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// 16 MiB: the largest text the game ships is under 200 KB.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{16} << 20;

struct TextFile {
  std::optional<std::string> text;  // the whole file, when it could be read and is within the cap
  std::string problem;  // why not: "cannot be read: <the system's reason>", "is a folder, not a file"
                        // or "is larger than 16 MB"
};

// Reads the whole file; more than `cap` bytes is refused without reading further.
TextFile ReadTextFile(const std::filesystem::path& path, std::size_t cap = kMaxTextFileBytes);

}  // namespace engine

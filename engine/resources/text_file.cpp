// Reads in blocks and stops one byte past the cap, so an endless source costs at most the cap.
#include "engine/resources/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

// The reason a file could not be read, as the system gave it.
std::string Unreadable(const std::filesystem::path& path, int error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return "is a folder, not a file";
  return error ? "cannot be read: " + std::string(std::strerror(error)) : "cannot be read";
}

}  // namespace

TextFile ReadTextFile(const std::filesystem::path& path, std::size_t cap) {
  TextFile out;
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.problem = Unreadable(path, errno);
    return out;
  }
  std::string text;
  char block[1 << 16];
  while (in) {
    in.read(block, sizeof block);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > cap - text.size()) {
      out.problem = "is larger than " + std::to_string(cap >> 20) + " MB";
      return out;
    }
    text.append(block, got);
  }
  if (in.bad()) {
    out.problem = Unreadable(path, errno);
    return out;
  }
  out.text = std::move(text);
  return out;
}

}  // namespace engine

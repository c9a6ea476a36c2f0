// Reads in blocks and stops one byte past the cap, so an endless source costs at most the cap.
#include "engine/resources/text_file.h"

#include <fstream>

namespace engine {

TextFile ReadTextFile(const std::filesystem::path& path, std::size_t cap) {
  TextFile out;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.problem = "cannot be read";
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
    out.problem = "cannot be read";
    return out;
  }
  out.text = std::move(text);
  return out;
}

}  // namespace engine

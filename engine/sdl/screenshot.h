// PNG files of rendered frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// rgba holds width x height pixels; bottomFirst: rows as GL reads them. False when the write fails.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height, bool bottomFirst);

}  // namespace engine

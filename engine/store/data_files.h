// Small files of the game's own in the data folder (beside the store and the log). Without a data
// folder nothing is written and nothing is found.
#pragma once

#include <optional>
#include <string>

namespace engine::DataFiles {

// Names are plain file names: no folder parts, nothing hidden.
bool ValidName(const std::string& name);
// Appends one line (a newline is added) and flushes it; false when nothing could be written.
bool AppendLine(const std::string& name, const std::string& line);
// The whole file; nothing when it is absent or unreadable.
std::optional<std::string> Read(const std::string& name);
// Replaces the file with a complete new text (written beside it, then renamed over it), so a
// crash leaves either the old or the new text.
bool Replace(const std::string& name, const std::string& text);

}  // namespace engine::DataFiles

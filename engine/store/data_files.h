// Files the game writes outside the store: appends for logs of events, and whole files or sets of
// files replaced all or nothing under a folder (the data folder, or a tool's output folder).
// Without a data folder nothing is written there and nothing is found.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine::DataFiles {

// Names are plain file names: no folder parts, nothing hidden.
bool ValidName(const std::string& name);
// A relative path of plain names joined by '/': nothing absolute, no "..", nothing hidden.
bool ValidPath(const std::string& path);
// Appends one line (a newline is added) and flushes it; false when nothing could be written.
bool AppendLine(const std::string& name, const std::string& line);
// The whole file; nothing when it is absent or unreadable.
std::optional<std::string> Read(const std::string& name);
// Replaces one file of the data folder with a complete new text (see WriteAll).
bool Replace(const std::string& name, const std::string& text);

struct FileText {
  std::string path;  // relative to the folder written
  std::string text;
};

// What a write or a read met; an empty error means it went through.
struct Outcome {
  std::string error;
  explicit operator bool() const { return error.empty(); }
};

// Writes every file or none. Each text goes to a hidden temporary beside its target and is synced;
// a set of more than one file is then committed by a journal renamed into place, the temporaries
// are renamed over their targets and the folders synced. A kill or a power cut at any moment
// leaves every file old or every file new, as ReadUnder sees them (a journal left behind is
// finished by the next read or write). The error names the file and the system's reason.
Outcome WriteAll(const std::string& folder, const std::vector<FileText>& files);
// The same under the data folder.
Outcome WriteAll(const std::vector<FileText>& files);

struct ReadResult {
  std::optional<std::string> text;  // nothing when the file is absent or could not be read
  std::string error;                // why a present file could not be read
};
// Reads a file written by WriteAll (seeing a committed set whole). A file larger than maxBytes
// is refused by its size before any of it is read.
ReadResult ReadUnder(const std::string& folder, const std::string& path, std::size_t maxBytes);
// The same under the data folder; without one the file is absent.
ReadResult ReadUnder(const std::string& path, std::size_t maxBytes);

}  // namespace engine::DataFiles

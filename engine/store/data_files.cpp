// Data-folder files: appends for logs of events, and all-or-nothing replacement of files.
#include "engine/store/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/engine.h"
#include "engine/resources/text_file.h"

namespace engine::DataFiles {

namespace {

// Turns checked names into paths and moves text between memory and disk, reporting failures as
// values. The set-writing path runs in a fixed order: finish any earlier journaled set, write and
// sync a temporary for each target, commit through a journal when there is more than one file,
// rename, sync folders, drop the journal. Reading under a folder first tries to finish a journal
// it finds. The append and plain read functions work on single names in the data folder and take
// no part in the journal.
std::optional<std::filesystem::path> PathOf(const std::string& name) {
  if (!ValidName(name) || !Engine::Exists()) return std::nullopt;
  const std::string& dir = Engine::Get().options().dataDir;
  if (dir.empty()) return std::nullopt;
  return std::filesystem::path(dir) / name;
}

// The journal that commits a set: the targets it names, one a line. Hidden, so no caller's path
// can be it.
constexpr const char* kJournal = ".replace-journal";

std::string DataFolder() {
  if (!Engine::Exists()) return {};
  return Engine::Get().options().dataDir;
}

// An empty folder yields the path alone, and a trailing slash is not doubled: "out" and "out/"
// both give "out/a.txt".
std::string Join(const std::string& folder, const std::string& path) {
  return folder.empty() || folder.back() == '/' ? folder + path : folder + "/" + path;
}

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives ".", so the result can always
// be opened as a folder.
std::string ParentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Hidden and beside the target, so a rename never crosses a file system and no target is one.
std::string TemporaryOf(const std::string& full) {
  // "out/a/b.txt" becomes "out/a/.b.txt.new".
  const auto slash = full.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : full.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? full : full.substr(slash + 1);
  return dir + "." + base + ".new";
}

std::string Failure(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// lstat does not follow links, so a dangling link still counts as present; any lstat error counts
// as absent.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Syncs a folder, so the renames and new names in it survive a power cut.
std::string SyncFolder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failure(dir, errno);
  const int rc = ::fsync(fd);
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  return rc == 0 ? std::string() : Failure(dir, error);
}

// Makes the folders of a relative path under `folder`, syncing each parent that gained one.
std::string MakeFolders(const std::string& folder, const std::string& path) {
  std::string at = folder;
  std::size_t from = 0;
  // Only parts followed by a slash become folders: "a/b/c.txt" makes "a", then "a/b", and leaves
  // "c.txt" alone.
  for (auto slash = path.find('/'); slash != std::string::npos; slash = path.find('/', from)) {
    const std::string next = Join(at, path.substr(from, slash - from));
    if (::mkdir(next.c_str(), 0755) == 0) {
      if (auto e = SyncFolder(at); !e.empty()) return e;
    } else if (errno != EEXIST) {
      return Failure(next, errno);
    }
    struct stat st {};
    // EEXIST does not say what is there. stat follows links, so a link to a folder passes while a
    // plain file ends in ENOTDIR.
    if (::stat(next.c_str(), &st) != 0) return Failure(next, errno);
    if (!S_ISDIR(st.st_mode)) return Failure(next, ENOTDIR);
    at = next;
    from = slash + 1;
  }
  return {};
}

// Writes and syncs a whole file (created or truncated).
std::string WriteSynced(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure(path, errno);
  std::size_t done = 0;
  // write may take only part of the text, so the loop resumes at the first unwritten byte; an
  // interrupted call is repeated.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Failure(path, error);
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must be on disk before any rename gives it the target's name; otherwise a power cut
  // could leave the new name on incomplete contents.
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return Failure(path, error);
  }
  if (::close(fd) != 0) return Failure(path, errno);
  return {};
}

std::string RenameOver(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return Failure(to, errno);
  return {};
}

// A missing journal gives an empty list. Each line is checked again, so a damaged one cannot lead
// outside the folder by its name.
std::vector<std::string> JournalTargets(const std::string& folder) {
  std::vector<std::string> targets;
  std::ifstream in(Join(folder, kJournal), std::ios::binary);
  for (std::string line; std::getline(in, line);)
    if (ValidPath(line)) targets.push_back(line);
  return targets;
}

// Finishes a set whose journal was committed: the temporaries still there are renamed over their
// targets, then the journal goes.
std::string Recover(const std::string& folder) {
  const std::string journal = Join(folder, kJournal);
  // Without a journal nothing was committed, so leftover temporaries are not applied; a later
  // write to the same target truncates them.
  if (!Exists(journal)) return {};
  std::set<std::string> dirs;
  for (const std::string& target : JournalTargets(folder)) {
    const std::string full = Join(folder, target);
    const std::string temporary = TemporaryOf(full);
    if (!Exists(temporary)) continue;  // renamed before the interruption
    if (auto e = RenameOver(temporary, full); !e.empty()) return e;
    dirs.insert(ParentOf(full));
  }
  // The renames must be durable before the journal goes, since it is the only record of which
  // targets still need one.
  for (const std::string& dir : dirs)
    if (auto e = SyncFolder(dir); !e.empty()) return e;
  if (::unlink(journal.c_str()) != 0 && errno != ENOENT) return Failure(journal, errno);
  return SyncFolder(folder);
}

void RemoveTemporaries(const std::vector<std::string>& temporaries) {
  for (const std::string& t : temporaries) ::unlink(t.c_str());
}

}  // namespace

// The leading-dot test also refuses "." and "..". Refusing control characters keeps newlines out,
// which the one-path-a-line journal depends on. The unsigned cast stops UTF-8 bytes from comparing
// as negative and being refused.
bool ValidName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// Each part must pass ValidName, whose empty check refuses "/a", "a//b" and "a/".
bool ValidPath(const std::string& path) {
  if (path.empty()) return false;
  std::size_t from = 0;
  while (true) {
    const auto slash = path.find('/', from);
    if (!ValidName(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from))) return false;
    if (slash == std::string::npos) return true;
    from = slash + 1;
  }
}

// A failed open leaves the stream in a failed state, so the later writes do nothing and the final
// test returns false.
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

// With one file WriteAll uses no journal: the rename alone switches old to new.
bool Replace(const std::string& name, const std::string& text) {
  return ValidName(name) && static_cast<bool>(WriteAll({{name, text}}));
}

Outcome WriteAll(const std::string& folder, const std::vector<FileText>& files) {
  if (folder.empty()) return {"no folder to write in"};
  std::set<std::string> seen;
  for (const FileText& f : files) {
    if (!ValidPath(f.path)) return {"\"" + f.path + "\": not a plain relative path"};
    // Two entries for one path would share a temporary, and the second rename would find it gone.
    if (!seen.insert(f.path).second) return {f.path + ": named twice"};
  }
  if (files.empty()) return {};
  // An earlier committed set must be finished first, because this write may reuse its temporaries
  // and replace its journal.
  if (auto e = Recover(folder); !e.empty()) return {e};

  // Everything that can fail on the way happens before the commit.
  std::vector<std::string> temporaries;
  std::set<std::string> dirs;
  for (const FileText& f : files) {
    const std::string full = Join(folder, f.path);
    if (auto e = MakeFolders(folder, f.path); !e.empty()) {
      RemoveTemporaries(temporaries);
      return {e};
    }
    struct stat st {};
    // An absent target is fine. lstat sees a link itself, so a link is refused with EEXIST rather
    // than replaced by the rename.
    if (::lstat(full.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      RemoveTemporaries(temporaries);
      return {Failure(full, S_ISDIR(st.st_mode) ? EISDIR : EEXIST)};
    }
    const std::string temporary = TemporaryOf(full);
    // Listed before it is written, so a half-written temporary is removed too.
    temporaries.push_back(temporary);
    if (auto e = WriteSynced(temporary, f.text); !e.empty()) {
      RemoveTemporaries(temporaries);
      return {e};
    }
    dirs.insert(ParentOf(full));
  }

  const bool set = files.size() > 1;
  if (set) {
    // The commit: from the journal's rename on, the set is new.
    std::string list;
    for (const FileText& f : files) list += f.path + "\n";
    const std::string journal = Join(folder, kJournal);
    const std::string temporary = TemporaryOf(journal);
    // The journal goes through its own temporary, so its final name never shows a partial list.
    std::string e = WriteSynced(temporary, list);
    if (e.empty()) e = RenameOver(temporary, journal);
    // Makes the journal's name durable before the first target changes.
    if (e.empty()) e = SyncFolder(folder);
    if (!e.empty()) {
      ::unlink(temporary.c_str());
      // A journal that landed (only its folder's sync failed) has committed the set: finish it
      // now rather than at the next read. One that did not leaves the old files.
      if (Exists(journal))
        Recover(folder);
      else
        RemoveTemporaries(temporaries);
      return {e};
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i)
    if (auto e = RenameOver(temporaries[i], Join(folder, files[i].path)); !e.empty()) {
      // A set keeps its remaining temporaries here: the journal is in place, and Recover needs
      // them to finish.
      if (!set) ::unlink(temporaries[i].c_str());
      return {e};
    }
  for (const std::string& dir : dirs)
    if (auto e = SyncFolder(dir); !e.empty()) return {e};
  if (set) {
    const std::string journal = Join(folder, kJournal);
    // Only after the folder syncs above; removed sooner, a power cut could leave some targets old
    // with nothing to finish them.
    if (::unlink(journal.c_str()) != 0) return {Failure(journal, errno)};
    if (auto e = SyncFolder(folder); !e.empty()) return {e};
  }
  return {};
}

Outcome WriteAll(const std::vector<FileText>& files) {
  const std::string folder = DataFolder();
  if (folder.empty()) return {"no data folder"};
  return WriteAll(folder, files);
}

ReadResult ReadUnder(const std::string& folder, const std::string& path, std::size_t maxBytes) {
  ReadResult r;
  // Text and error both empty means absent, as for ENOENT below.
  if (folder.empty()) return r;
  if (!ValidPath(path)) {
    r.error = "\"" + path + "\": not a plain relative path";
    return r;
  }
  std::string full = Join(folder, path);
  if (Exists(Join(folder, kJournal)) && !Recover(folder).empty()) {
    // A committed set that could not be finished yet: its new file is still the temporary.
    for (const std::string& target : JournalTargets(folder))
      if (target == path && Exists(TemporaryOf(full))) full = TemporaryOf(full);
  }
  const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) r.error = Failure(full, errno);
    return r;
  }
  struct stat st {};
  // Asks the open descriptor rather than the path, so type and size belong to the file being read
  // even if a rename replaces it meanwhile.
  if (::fstat(fd, &st) != 0) {
    r.error = Failure(full, errno);
  } else if (!S_ISREG(st.st_mode)) {
    r.error = full + ": not a file";
  } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    r.error = full + ": " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
              " such a file can hold";
  } else {
    // Sized once from fstat, so bytes appended during the read are left out.
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.error = Failure(full, errno);
        break;
      }
      if (n == 0) break;  // shrank while read: what is there
      done += static_cast<std::size_t>(n);
    }
    // An empty file gives an empty string, distinct from the missing text of an absent one.
    if (r.error.empty()) {
      text.resize(done);
      r.text = std::move(text);
    }
  }
  ::close(fd);
  return r;
}

ReadResult ReadUnder(const std::string& path, std::size_t maxBytes) { return ReadUnder(DataFolder(), path, maxBytes); }

}  // namespace engine::DataFiles

// A preload library for the fault-injection tool: numbers every disk call the game makes on the
// files of one data folder (opens, writes, syncs, renames, unlinks, truncations), writes each to a
// record file, and at one chosen call kills the process, stops it after the call, or fails the
// call with ENOSPC or EIO. Settings come from the environment:
//   QUENZA_FAULT_DIR     the data folder (absolute); calls elsewhere pass untouched
//   QUENZA_FAULT_RECORD  where the numbered calls are appended ("N call path result")
//   QUENZA_FAULT_AT      the number of the call to act on (none: only count)
//   QUENZA_FAULT_ACTION  kill | stop-after | enospc | eio
// The log (quenza.log) is left alone: it is how the game says what went wrong.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>

namespace {

// Defines functions with the names of the C library's file calls, so that a preloaded copy is
// found first and can count, record or disturb them. Opens mark their descriptor in a shared
// table, which the write, sync and truncate wrappers consult; calls that take a path test the path
// instead. A watched call goes through Begin, then the real function unless it must fail, then
// Finish, which records the result and sets errno. One counter numbers the calls of all threads,
// so a number names the same call again only if the calls come in the same order.
constexpr int kMaxFds = 65536;
// Indexed by descriptor and false at the start. Entries are atomic because threads may open and
// close files at the same time.
std::atomic<bool> g_tracked[kMaxFds];
std::atomic<long> g_count{0};
std::mutex g_recordLock;

struct Settings {
  char dir[4096] = {0};
  size_t dirLength = 0;
  // Numbering starts at 1, so the default 0 matches no call.
  long at = 0;
  enum class Action { None, Kill, StopAfter, Fail } action = Action::None;
  int error = 0;
  int record = -1;
};

template <class F>
F Real(const char* name) {
  // RTLD_NEXT finds the next definition after this library, which is the real one; calling it by
  // plain name would enter the wrapper again. The cast is unchecked, so F must have the exact
  // signature.
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using WriteFn = ssize_t (*)(int, const void*, size_t);
using OpenFn = int (*)(const char*, int, ...);

Settings& Config() {
  // The environment is read once, at the first use, and later changes to it have no effect.
  static Settings* settings = [] {
    static Settings s;
    if (const char* d = getenv("QUENZA_FAULT_DIR")) {
      // The buffer starts zeroed and its last byte is never copied into, so the text stays
      // terminated. Trailing slashes are then cut, /tmp/data/ becoming /tmp/data, because Watched
      // expects a slash or the end right after the folder.
      strncpy(s.dir, d, sizeof s.dir - 1);
      s.dirLength = strlen(s.dir);
      while (s.dirLength > 1 && s.dir[s.dirLength - 1] == '/') s.dir[--s.dirLength] = 0;
    }
    if (const char* a = getenv("QUENZA_FAULT_AT")) s.at = atol(a);
    if (const char* a = getenv("QUENZA_FAULT_ACTION")) {
      // A word that matches none of the four leaves the action at None, and calls are then only
      // counted and recorded.
      if (!strcmp(a, "kill")) s.action = Settings::Action::Kill;
      if (!strcmp(a, "stop-after")) s.action = Settings::Action::StopAfter;
      if (!strcmp(a, "enospc")) s.action = Settings::Action::Fail, s.error = ENOSPC;
      if (!strcmp(a, "eio")) s.action = Settings::Action::Fail, s.error = EIO;
    }
    // Must use the real open: the wrapper would ask for these settings while they are still being
    // built. Append mode adds a second run's lines after the first, with numbers starting again
    // from 1.
    if (const char* r = getenv("QUENZA_FAULT_RECORD"))
      s.record = Real<OpenFn>("open")(r, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    return &s;
  }();
  return *settings;
}

// A path in the data folder (the folder itself included), the log excepted. Relative paths are
// taken against the working directory.
bool Watched(const char* path) {
  const Settings& s = Config();
  if (!path || !s.dirLength) return false;
  char full[8192];
  // The path is made absolute as text only; links and ".." are not resolved. The folder setting
  // must therefore be spelled the way the game reaches it.
  if (path[0] != '/') {
    if (!getcwd(full, sizeof full - 1)) return false;
    const size_t n = strlen(full);
    snprintf(full + n, sizeof full - n, "/%s", path);
  } else {
    snprintf(full, sizeof full, "%s", path);
  }
  if (strncmp(full, s.dir, s.dirLength) != 0) return false;
  const char* rest = full + s.dirLength;
  // Without this check a shared prefix would be enough: for /tmp/data, the path /tmp/data2/x
  // leaves "2/x" and is turned away.
  if (*rest != 0 && *rest != '/') return false;
  const char* base = strrchr(full, '/');
  return !(base && !strcmp(base + 1, "quenza.log"));
}

bool WatchedFd(int fd) { return fd >= 0 && fd < kMaxFds && g_tracked[fd].load(); }
// Out-of-range descriptors are ignored, and WatchedFd answers false for them.
void Track(int fd, bool on) {
  if (fd >= 0 && fd < kMaxFds) g_tracked[fd].store(on);
}

void Record(long n, const char* call, const char* what, long result) {
  const Settings& s = Config();
  if (s.record < 0) return;
  char line[8400];
  const int len = snprintf(line, sizeof line, "%ld %s %s %ld\n", n, call, what, result);
  std::lock_guard<std::mutex> lock(g_recordLock);
  // snprintf returns the length it wanted, not what fitted. A line of 9000 would be cut to the
  // 8399 characters present in the buffer.
  const size_t bytes = len <= 0 ? 0 : std::min(static_cast<size_t>(len), sizeof line - 1);
  Real<WriteFn>("write")(s.record, line, bytes);
}

const char* FdPath(int fd, char* buffer, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  // readlink adds no terminator, hence one byte kept back and the zero set below. On failure the
  // path becomes an empty string.
  const ssize_t n = readlink(link, buffer, size - 1);
  buffer[n > 0 ? n : 0] = 0;
  return buffer;
}

// One numbered call: whether it must fail instead of running, or stop the process once it has run.
struct Step {
  long n = 0;
  bool fail = false;
  bool stopAfter = false;
};

Step Begin(const char* call, const char* what) {
  Settings& s = Config();
  Step step;
  // The increment is atomic, so no two calls share a number.
  step.n = ++g_count;
  if (step.n != s.at) return step;
  switch (s.action) {
    case Settings::Action::Kill:
      // Recorded first, since nothing runs after the kill. The real call has not been made, so the
      // disk is as it was before it.
      Record(step.n, call, what, -9);
      kill(getpid(), SIGKILL);
      break;
    // Only a mark here: the call must run first, and Finish does the stopping.
    case Settings::Action::StopAfter: step.stopAfter = true; break;
    case Settings::Action::Fail: step.fail = true; break;
    case Settings::Action::None: break;
  }
  return step;
}

long Finish(const Step& step, const char* call, const char* what, long result, int savedErrno) {
  // Failures are stored as the negative error number, so ENOSPC appears as -28 on Linux.
  Record(step.n, call, what, result < 0 ? -savedErrno : result);
  // The line is already in the record when the process stops. After SIGCONT it carries on and
  // returns the result as usual.
  if (step.stopAfter) kill(getpid(), SIGSTOP);
  // Writing the record may change errno, so the value the caller should see is put back last.
  errno = savedErrno;
  return result;
}

template <class Call>
long PathCall(const char* name, const char* path, Call call) {
  if (!Watched(path)) return call();
  Step step = Begin(name, path);
  if (step.fail) return Finish(step, name, path, -1, Config().error);
  const long r = call();
  // errno is read as an argument, before Finish makes calls of its own.
  return Finish(step, name, path, r, errno);
}

template <class Call>
long FdCall(const char* name, int fd, Call call) {
  if (!WatchedFd(fd)) return call();
  char path[4096];
  // The path is looked up before Begin, because a kill there still has to record it.
  FdPath(fd, path, sizeof path);
  Step step = Begin(name, path);
  if (step.fail) return Finish(step, name, path, -1, Config().error);
  const long r = call();
  return Finish(step, name, path, r, errno);
}

int OpenCommon(const char* name, const char* path, int flags, mode_t mode, int dirfd, bool at) {
  using OpenAtFn = int (*)(int, const char*, int, ...);
  auto real = [&]() -> long {
    if (at) return Real<OpenAtFn>(name)(dirfd, path, flags, mode);
    return Real<OpenFn>(name)(path, flags, mode);
  };
  // A relative name under a real directory descriptor is not resolved here; such an open passes
  // through uncounted. The path counts when it is absolute or relative to the working directory.
  const bool watched = (!at || dirfd == AT_FDCWD || path[0] == '/') && Watched(path);
  if (!watched) return static_cast<int>(real());
  Step step = Begin(name, path);
  // The real open is skipped, so a file is neither created nor emptied by a call chosen to fail.
  if (step.fail) return static_cast<int>(Finish(step, name, path, -1, Config().error));
  const long fd = real();
  const int e = errno;
  // Marked before Finish, so the descriptor is already tracked if the process stops there.
  if (fd >= 0) Track(static_cast<int>(fd), true);
  return static_cast<int>(Finish(step, name, path, fd, e));
}

mode_t ModeOf(int flags, va_list args) {
  // The mode argument exists only with these flags, and reading it otherwise is undefined.
  // O_TMPFILE shares bits with O_DIRECTORY, so all of its bits are compared.
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

FILE* FopenCommon(const char* name, const char* path, const char* mode) {
  using FopenFn = FILE* (*)(const char*, const char*);
  if (!Watched(path)) return Real<FopenFn>(name)(path, mode);
  Step step = Begin(name, path);
  if (step.fail) {
    // Finish is called for the record and errno; its -1 cannot be returned as a stream, so null
    // is.
    Finish(step, name, path, -1, Config().error);
    return nullptr;
  }
  FILE* f = Real<FopenFn>(name)(path, mode);
  const int e = errno;
  if (f) Track(fileno(f), true);
  Finish(step, name, path, f ? fileno(f) : -1, e);
  return f;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list a;
  va_start(a, flags);
  const mode_t mode = ModeOf(flags, a);
  va_end(a);
  return OpenCommon("open", path, flags, mode, AT_FDCWD, false);
}
// A program may be linked against either name, so both are wrapped, and the record shows which one
// it used.
int open64(const char* path, int flags, ...) {
  va_list a;
  va_start(a, flags);
  const mode_t mode = ModeOf(flags, a);
  va_end(a);
  return OpenCommon("open64", path, flags, mode, AT_FDCWD, false);
}
int openat(int dirfd, const char* path, int flags, ...) {
  va_list a;
  va_start(a, flags);
  const mode_t mode = ModeOf(flags, a);
  va_end(a);
  return OpenCommon("openat", path, flags, mode, dirfd, true);
}
int openat64(int dirfd, const char* path, int flags, ...) {
  va_list a;
  va_start(a, flags);
  const mode_t mode = ModeOf(flags, a);
  va_end(a);
  return OpenCommon("openat64", path, flags, mode, dirfd, true);
}
FILE* fopen(const char* path, const char* mode) { return FopenCommon("fopen", path, mode); }
FILE* fopen64(const char* path, const char* mode) { return FopenCommon("fopen64", path, mode); }

int close(int fd) {
  // Cleared before the real close. Afterwards another thread could be given the same number, and
  // clearing it then would wipe out that file's mark.
  Track(fd, false);
  return Real<int (*)(int)>("close")(fd);
}
int fclose(FILE* f) {
  // The descriptor has to be read while the stream still exists. Closing is not a numbered call.
  if (f) Track(fileno(f), false);
  return Real<int (*)(FILE*)>("fclose")(f);
}

ssize_t write(int fd, const void* buf, size_t n) {
  return FdCall("write", fd, [&] { return static_cast<long>(Real<WriteFn>("write")(fd, buf, n)); });
}
// Counts as one call however many buffers it carries.
ssize_t writev(int fd, const struct iovec* v, int count) {
  return FdCall("writev", fd,
                [&] { return static_cast<long>(Real<ssize_t (*)(int, const iovec*, int)>("writev")(fd, v, count)); });
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
  return FdCall("pwrite", fd, [&] {
    return static_cast<long>(Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, buf, n, at));
  });
}
ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
  return FdCall("pwrite64", fd, [&] {
    return static_cast<long>(Real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64")(fd, buf, n, at));
  });
}
// When chosen to fail, the real sync does not run at all.
int fsync(int fd) {
  return static_cast<int>(FdCall("fsync", fd, [&] { return static_cast<long>(Real<int (*)(int)>("fsync")(fd)); }));
}
int fdatasync(int fd) {
  return static_cast<int>(
      FdCall("fdatasync", fd, [&] { return static_cast<long>(Real<int (*)(int)>("fdatasync")(fd)); }));
}
int ftruncate(int fd, off_t size) {
  return static_cast<int>(FdCall(
      "ftruncate", fd, [&] { return static_cast<long>(Real<int (*)(int, off_t)>("ftruncate")(fd, size)); }));
}
int ftruncate64(int fd, off64_t size) {
  return static_cast<int>(FdCall(
      "ftruncate64", fd, [&] { return static_cast<long>(Real<int (*)(int, off64_t)>("ftruncate64")(fd, size)); }));
}
int rename(const char* from, const char* to) {
  // The destination is the path recorded if it is watched, otherwise the source. Replacing a file
  // through a temporary one is thus listed under the final name, and moving a file out of the
  // folder still counts.
  const char* path = Watched(to) ? to : from;
  return static_cast<int>(
      PathCall("rename", path, [&] { return static_cast<long>(Real<int (*)(const char*, const char*)>("rename")(from, to)); }));
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
  const char* path = Watched(to) ? to : from;
  return static_cast<int>(PathCall("renameat", path, [&] {
    return static_cast<long>(Real<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to));
  }));
}
int unlink(const char* path) {
  return static_cast<int>(
      PathCall("unlink", path, [&] { return static_cast<long>(Real<int (*)(const char*)>("unlink")(path)); }));
}
int unlinkat(int dirfd, const char* path, int flags) {
  return static_cast<int>(PathCall("unlinkat", path, [&] {
    return static_cast<long>(Real<int (*)(int, const char*, int)>("unlinkat")(dirfd, path, flags));
  }));
}
// Counted under its own name, for files and for the empty directories that remove also deletes.
int remove(const char* path) {
  return static_cast<int>(
      PathCall("remove", path, [&] { return static_cast<long>(Real<int (*)(const char*)>("remove")(path)); }));
}

}  // extern "C"

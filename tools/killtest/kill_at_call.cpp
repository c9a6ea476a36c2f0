// Preloaded into a run to kill it (SIGKILL, no clean-up) just before the Nth file-changing call
// on the files of one data folder. The settings are those of the fault-injection tool's library,
// so either serves:
//   QUENZA_FAULT_DIR     the data folder (absolute); calls elsewhere, and on the log, pass untouched
//   QUENZA_FAULT_RECORD  where each counted call is appended ("N call path")
//   QUENZA_FAULT_AT      the number of the call to kill at (none: only count)
//   QUENZA_FAULT_ACTION  kill (the only action here)
// Calls counted: open for writing, write, fsync, fdatasync, rename, renameat, unlink, mkdir.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long calls = 0;

bool Watched(const char* path) {
  const char* dir = getenv("QUENZA_FAULT_DIR");
  if (!path || !dir || !*dir) return false;
  const size_t n = strlen(dir);
  if (strncmp(path, dir, n) != 0 || (path[n] != '/' && path[n] != '\0')) return false;
  const char* base = strrchr(path, '/');
  return !(base && strcmp(base + 1, "quenza.log") == 0);
}

bool WatchedFd(int fd) {
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  return Watched(path);
}

// Counts a watched call, records it, and dies when it is the one asked for.
void Count(const char* call, const char* path) {
  ++calls;
  if (const char* record = getenv("QUENZA_FAULT_RECORD"))
    if (FILE* f = fopen(record, "a")) {
      fprintf(f, "%ld %s %s\n", calls, call, path ? path : "");
      fclose(f);
    }
  const char* at = getenv("QUENZA_FAULT_AT");
  const char* action = getenv("QUENZA_FAULT_ACTION");
  if (at && atol(at) == calls && (!action || strcmp(action, "kill") == 0)) raise(SIGKILL);
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

// Both names of open: the mode argument is there only when a file may be created.
static int Open(const char* name, const char* path, int flags, mode_t mode) {
  if ((flags & (O_WRONLY | O_RDWR)) && Watched(path)) Count(name, path);
  return Next<int (*)(const char*, int, ...)>(name)(path, flags, mode);
}

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = flags & (O_CREAT | O_TMPFILE) ? static_cast<mode_t>(va_arg(args, int)) : 0;
  va_end(args);
  return Open("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = flags & (O_CREAT | O_TMPFILE) ? static_cast<mode_t>(va_arg(args, int)) : 0;
  va_end(args);
  return Open("open64", path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
  if (WatchedFd(fd)) Count("write", nullptr);
  return Next<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

int fsync(int fd) {
  if (WatchedFd(fd)) Count("fsync", nullptr);
  return Next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
  if (WatchedFd(fd)) Count("fdatasync", nullptr);
  return Next<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) {
  if (Watched(from) || Watched(to)) Count("rename", to);
  return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  if (Watched(from) || Watched(to)) Count("renameat", to);
  return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

int unlink(const char* path) {
  if (Watched(path)) Count("unlink", path);
  return Next<int (*)(const char*)>("unlink")(path);
}

int mkdir(const char* path, mode_t mode) {
  if (Watched(path)) Count("mkdir", path);
  return Next<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}

}  // extern "C"

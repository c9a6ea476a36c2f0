// Preloaded into a run to kill it (SIGKILL, no clean-up) just before the Nth file-changing call
// on the files it watches: KILL_AT=N, KILL_MATCH=substrings of the watched paths, split by '|'
// (for calls on an open file, the path it was opened as). Without KILL_AT it only counts, and prints the count
// at exit when KILL_COUNT_FILE names a file. Calls watched: open for writing, write, fsync,
// fdatasync, rename, renameat, unlink, mkdir.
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
  const char* match = getenv("KILL_MATCH");
  if (!path || !match) return false;
  char part[256];
  while (*match) {
    const char* end = strchr(match, '|');
    const size_t n = end ? static_cast<size_t>(end - match) : strlen(match);
    if (n > 0 && n < sizeof part) {
      memcpy(part, match, n);
      part[n] = '\0';
      if (strstr(path, part)) return true;
    }
    if (!end) break;
    match = end + 1;
  }
  return false;
}

bool WatchedFd(int fd) {
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  return Watched(path);
}

// Counts a watched call; dies when it is the one asked for.
void Count() {
  ++calls;
  const char* at = getenv("KILL_AT");
  if (at && atol(at) == calls) raise(SIGKILL);
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

struct Report {
  ~Report() {
    if (const char* file = getenv("KILL_COUNT_FILE"))
      if (FILE* f = fopen(file, "w")) {
        fprintf(f, "%ld\n", calls);
        fclose(f);
      }
  }
} report;

}  // namespace

extern "C" {

// Both names of open: the mode argument is there only when a file may be created.
static int Open(const char* name, const char* path, int flags, mode_t mode) {
  if ((flags & (O_WRONLY | O_RDWR)) && Watched(path)) Count();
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
  if (WatchedFd(fd)) Count();
  return Next<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

int fsync(int fd) {
  if (WatchedFd(fd)) Count();
  return Next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
  if (WatchedFd(fd)) Count();
  return Next<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) {
  if (Watched(from) || Watched(to)) Count();
  return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  if (Watched(from) || Watched(to)) Count();
  return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

int unlink(const char* path) {
  if (Watched(path)) Count();
  return Next<int (*)(const char*)>("unlink")(path);
}

int mkdir(const char* path, mode_t mode) {
  if (Watched(path)) Count();
  return Next<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}

}  // extern "C"

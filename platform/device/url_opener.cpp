// Link opening through xdg-open, started directly (fork and exec, never a shell).
#include "platform/device/url_opener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/log.h"

namespace platform {

namespace {

std::function<bool(const std::vector<std::string>&)>& TestLauncher() {
  static std::function<bool(const std::vector<std::string>&)> launcher;
  return launcher;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Only links a browser or mail program should get; anything else could make the opener run or
// open local things.
bool Acceptable(const std::string& url) {
  if (!StartsWith(url, "https://") && !StartsWith(url, "http://") && !StartsWith(url, "mailto:")) return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// Starts the program detached: a short-lived child forks the opener and exits once the exec has
// happened (or failed), so the opener never becomes our zombie and the game never waits for the
// browser. A close-on-exec pipe tells the child whether the exec succeeded.
bool Launch(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      close(fds[0]);
      execvp(argv[0], argv.data());
      int error = errno;
      ssize_t ignored = write(fds[1], &error, sizeof error);
      (void)ignored;
      _exit(127);
    }
    close(fds[1]);
    if (grandchild < 0) _exit(1);
    int error = 0;
    ssize_t n;
    while ((n = read(fds[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    _exit(n == 0 ? 0 : 1);
  }
  close(fds[0]);
  close(fds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool OpenURL(const std::string& url) {
  if (!Acceptable(url)) {
    engine::LogLine("Refused to open a link that is not http, https or mailto");
    return false;
  }
  std::vector<std::string> argv = {"xdg-open", url};
  bool started = TestLauncher() ? TestLauncher()(argv) : Launch(argv);
  if (!started) engine::LogLine("Could not start xdg-open");
  return started;
}

void SetUrlLauncherForTests(std::function<bool(const std::vector<std::string>& argv)> launcher) {
  TestLauncher() = std::move(launcher);
}

}  // namespace platform

#include "platform/core/shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

namespace {

TShellOpenHook& Hook() {
  static TShellOpenHook hook;
  return hook;
}

// The files execvp would try for a command name without a '/', in order: each
// PATH entry (an empty one is the current directory) followed by the name.
std::vector<std::string> CommandCandidates(std::string_view name) {
  const char* env = std::getenv("PATH");
  std::string_view path = env ? env : "/bin:/usr/bin";
  std::vector<std::string> out;
  for (;;) {
    const size_t colon = path.find(':');
    std::string_view dir = path.substr(0, colon);
    std::string file(dir.empty() ? std::string_view(".") : dir);
    file += '/';
    file += name;
    out.push_back(std::move(file));
    if (colon == std::string_view::npos) break;
    path.remove_prefix(colon + 1);
  }
  return out;
}

ssize_t ReadFully(int fd, void* buf, size_t n) {
  ssize_t r;
  do {
    r = ::read(fd, buf, n);
  } while (r < 0 && errno == EINTR);
  return r;
}

// Starts `command argument` as a grandchild that init adopts: the child forks
// it and exits at once, and is reaped here. A close-on-exec pipe tells whether
// the exec happened: it reaches end of file when it did, and carries the errno
// value when it failed. Everything is prepared before fork, so the children
// call only async-signal-safe functions.
bool SpawnDetached(std::string_view command, const std::string& argument) {
  std::vector<std::string> files = CommandCandidates(command);
  std::vector<const char*> filePtrs;
  filePtrs.reserve(files.size());
  for (const std::string& f : files) filePtrs.push_back(f.c_str());
  std::string arg0(command);
  std::string arg1 = argument;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (child == 0) {
    ::close(fds[0]);
    ::setsid();  // out of the caller's process group and terminal
    const pid_t grandchild = ::fork();
    if (grandchild != 0) {
      if (grandchild < 0) {
        const int err = errno;
        (void)!::write(fds[1], &err, sizeof err);
      }
      ::_exit(0);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    int err = ENOENT;
    bool denied = false;
    for (const char* f : filePtrs) {
      ::execve(f, argv, environ);
      if (errno == EACCES) denied = true;
      else if (errno != ENOENT && errno != ENOTDIR) err = errno;
    }
    if (denied) err = EACCES;  // as execvp reports it
    (void)!::write(fds[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(fds[1]);
  int status;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  const ssize_t n = ReadFully(fds[0], &err, sizeof err);
  ::close(fds[0]);
  return n == 0;
}

}  // namespace

bool ShellOpen(const std::string& target) {
  if (TShellOpenHook hook = Hook()) return hook(target);  // a copy: the hook may replace itself
  if (target.empty()) return false;
  return SpawnDetached("xdg-open", target[0] == '-' ? "./" + target : target);
}

TShellOpenHook SetShellOpenHook(TShellOpenHook hook) { return std::exchange(Hook(), std::move(hook)); }

}  // namespace vx

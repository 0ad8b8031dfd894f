#include "pc/host_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace pc {

namespace {

// Descriptors 0..2 among the streams are copied out of their way first, so that setting
// one stream cannot clobber another; the copies are closed again by the caller.
int AboveStandardStreams(int fd, std::vector<int>& copies) {
  if (fd > 2) return fd;
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (copy >= 0) copies.push_back(copy);
  return copy;
}

// Waits for the child; at the time limit (when there is one) kills its process group first.
// Returns 0 when it ended, else the errno of the failed wait or ETIMEDOUT when it was killed.
int WaitForChild(pid_t pid, std::chrono::milliseconds timeLimit, int& status) {
  using Clock = std::chrono::steady_clock;
  const bool limited = timeLimit.count() > 0;
  const Clock::time_point deadline = Clock::now() + timeLimit;
  constexpr timespec kPollStep = {0, 5'000'000};  // 5 ms between looks
  for (;;) {
    const pid_t got = waitpid(pid, &status, limited ? WNOHANG : 0);
    if (got == pid) return 0;
    if (got < 0 && errno != EINTR) return errno;
    if (!limited || got < 0) continue;
    if (Clock::now() >= deadline) {
      kill(-pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return ETIMEDOUT;
    }
    nanosleep(&kPollStep, nullptr);
  }
}

}  // namespace

// posix_spawn starts the program without copying this process first (the child shares our
// memory until it runs the program), and reports a failed start as its result. A command
// with a time limit runs in a process group of its own, so that all of it can be ended.
int RunHostCommand(const HostCommand& command) {
  std::vector<char*> argv;
  for (const std::string& arg : command.arguments) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const int nullFd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nullFd < 0) return -1;
  std::vector<int> copies;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  int error = 0;
  if (command.timeLimit.count() > 0) {
    error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    if (error == 0) error = posix_spawnattr_setpgroup(&attributes, 0);
  }
  const int streams[3] = {command.input, command.output, command.error};
  for (int i = 0; i < 3 && error == 0; ++i) {
    const int fd = AboveStandardStreams(streams[i] < 0 ? nullFd : streams[i], copies);
    error = fd < 0 ? errno : posix_spawn_file_actions_adddup2(&actions, fd, i);
  }
  // Descriptors of ours (files, the window's or terminal's) do not reach the program.
  if (error == 0) error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (error == 0 && !command.workingFolder.empty())
    error = posix_spawn_file_actions_addchdir_np(&actions, command.workingFolder.c_str());
  pid_t pid = 0;
  if (error == 0) {
    error = command.program.find('/') != std::string::npos
                ? posix_spawn(&pid, command.program.c_str(), &actions, &attributes, argv.data(), environ)
                : posix_spawnp(&pid, command.program.c_str(), &actions, &attributes, argv.data(), environ);
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  for (int copy : copies) close(copy);
  close(nullFd);
  if (error != 0) {
    errno = error;
    return -1;
  }
  int status = 0;
  const int waitError = WaitForChild(pid, command.timeLimit, status);
  if (waitError != 0) {
    errno = waitError;
    return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

bool WriteWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace pc

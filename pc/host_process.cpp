#include "pc/host_process.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

namespace {

// Moves the child's standard stream to fd (dup2 clears close-on-exec on the copy).
bool SetStream(int fd, int target) {
  if (fd == target) return fcntl(fd, F_SETFD, 0) == 0;
  return dup2(fd, target) >= 0;
}

// In the child after fork: only async-signal-safe calls from here on.
[[noreturn]] void ExecChild(const HostCommand& command, char* const* argv, int nullFd,
                            int reportFd) {
  int streams[3] = {command.input, command.output, command.error};
  // Copy the descriptors out of the way of 0..2 first so that dup2 cannot clobber one.
  for (int& fd : streams) {
    if (fd < 0) fd = nullFd;
    if (fd <= 2) fd = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  }
  int error = 0;
  if (command.timeLimit.count() > 0 && setpgid(0, 0) != 0) error = errno;
  for (int i = 0; i < 3 && error == 0; ++i) {
    if (streams[i] < 0 || !SetStream(streams[i], i)) error = errno;
  }
  // Descriptors of ours (files, the window's or terminal's) do not reach the program.
  if (error == 0) close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  if (error == 0 && !command.workingFolder.empty() && chdir(command.workingFolder.c_str()) != 0)
    error = errno;
  if (error == 0) {
    if (command.program.find('/') != std::string::npos)
      execv(command.program.c_str(), argv);
    else
      execvp(command.program.c_str(), argv);
    error = errno;
  }
  (void)!write(reportFd, &error, sizeof error);
  _exit(127);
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

int RunHostCommand(const HostCommand& command) {
  std::vector<char*> argv;
  for (const std::string& arg : command.arguments) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  int nullFd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nullFd < 0) return -1;
  // The child reports a failed start through this pipe; a successful exec closes it.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    int error = errno;
    close(nullFd);
    errno = error;
    return -1;
  }
  pid_t pid = fork();
  if (pid == 0) ExecChild(command, argv.data(), nullFd, report[1]);
  int forkError = errno;
  close(report[1]);
  close(nullFd);
  if (pid < 0) {
    close(report[0]);
    errno = forkError;
    return -1;
  }
  // Set on both sides, so that the group exists whichever runs first.
  if (command.timeLimit.count() > 0) setpgid(pid, pid);
  int startError = 0;
  ssize_t got;
  do {
    got = read(report[0], &startError, sizeof startError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);

  int status = 0;
  const int waitError = WaitForChild(pid, command.timeLimit, status);
  if (got == static_cast<ssize_t>(sizeof startError)) {
    errno = startError;
    return -1;
  }
  if (waitError != 0) {
    errno = waitError;
    return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace pc

#include "pc/testing/child_step.h"

#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>

#include "pc/error.h"

namespace pc::testing {

namespace {

// Drops the capabilities by which root passes over permission bits and ownership.
bool DropPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    unsigned bit = 1u << (cap % 32);
    data[cap / 32].effective &= ~bit;
    data[cap / 32].permitted &= ~bit;
    data[cap / 32].inheritable &= ~bit;
  }
  return syscall(SYS_capset, &header, data) == 0;
}

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t put = write(fd, text.data() + done, text.size() - done);
    if (put <= 0) return;
    done += static_cast<std::size_t>(put);
  }
}

}  // namespace

std::string RunStepInChild(const std::function<std::string()>& step, int seconds) {
  int ends[2];
  if (pipe(ends) != 0) return "cannot make a pipe";
  pid_t child = fork();
  if (child < 0) {
    close(ends[0]);
    close(ends[1]);
    return "cannot fork";
  }
  if (child == 0) {
    close(ends[0]);
    std::string outcome;
    if (!DropPermissionOverride()) {
      outcome = "cannot drop the permission override";
    } else {
      try {
        outcome = step();
      } catch (const DosError& error) {
        outcome = error.what();
      } catch (const std::exception& error) {
        outcome = std::string("exception: ") + error.what();
      }
    }
    WriteAll(ends[1], outcome);
    _exit(0);
  }
  close(ends[1]);
  std::string outcome;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool timedOut = false;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd wait{ends[0], POLLIN, 0};
    int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      timedOut = true;
      break;
    }
    char buffer[512];
    ssize_t got = read(ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    outcome.append(buffer, static_cast<std::size_t>(got));
  }
  close(ends[0]);
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut) return "timed out";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
  return outcome;
}

}  // namespace pc::testing

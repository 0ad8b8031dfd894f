/*
 * Forks a child to run a step and brings its outcome back as text through a pipe. RunInChild does
 * the work for both entry points: the child ends in RunChild, while the parent reads the pipe
 * under a deadline and then reaps the child. The text alone cannot tell a refused entry from a
 * step's result, so the exit status carries that difference.
 */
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
#include "pc/host_process.h"

namespace pc::testing {

namespace {

constexpr int kStepRan = 0, kNotEntered = 2;

// Drops the capabilities by which root passes over permission bits and ownership.
std::string DropPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  // The current sets are read first so that the other capabilities are written back unchanged.
  // CAP_DAC_OVERRIDE is 1, so it is bit value 2 in data[0].
  if (syscall(SYS_capget, &header, data) != 0) return "cannot drop the permission override";
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    unsigned bit = 1u << (cap % 32);
    data[cap / 32].effective &= ~bit;
    // Clearing the permitted set as well keeps the step from raising the capability again.
    data[cap / 32].permitted &= ~bit;
    data[cap / 32].inheritable &= ~bit;
  }
  if (syscall(SYS_capset, &header, data) != 0) return "cannot drop the permission override";
  return {};
}

// In the child: the step's outcome, written to the pipe; never returns.
[[noreturn]] void RunChild(int out, const std::function<std::string()>& enter,
                           const std::function<std::string()>& step) {
  int status = kStepRan;
  std::string outcome = enter();
  if (!outcome.empty()) {
    status = kNotEntered;
  } else {
    try {
      outcome = step();
    } catch (const DosError& error) {
      outcome = error.what();
    } catch (const std::exception& error) {
      outcome = std::string("exception: ") + error.what();
    } catch (...) {
      outcome = "exception";
    }
  }
  WriteWhole(out, outcome);
  close(out);
  _exit(status);  // no test teardown in the child
}

}  // namespace

ChildRun RunInChild(const std::function<std::string()>& enter, const std::function<std::string()>& step,
                    int seconds) {
  ChildRun run;
  int ends[2];
  if (pipe(ends) != 0) {
    run.why = "cannot make a pipe";
    return run;
  }
  const pid_t child = fork();
  if (child < 0) {
    close(ends[0]);
    close(ends[1]);
    run.why = "cannot fork";
    return run;
  }
  if (child == 0) {
    close(ends[0]);
    RunChild(ends[1], enter, step);
  }
  // The parent must give up its own write end, or read would never report the end of the pipe
  // after the child has closed its end.
  close(ends[1]);
  std::string outcome;
  // One deadline covers the whole run; the time left is worked out anew each round, so neither
  // signals nor partial output extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd wait{ends[0], POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      timedOut = true;
      break;
    }
    char buffer[4096];
    // The pipe is emptied before waitpid: a child with more text than the pipe holds would
    // otherwise block in its write while the parent waited for it.
    const ssize_t got = read(ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    outcome.append(buffer, static_cast<std::size_t>(got));
  }
  close(ends[0]);
  // The kill must precede the wait, which has no time limit of its own.
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!timedOut && WIFEXITED(status) && WEXITSTATUS(status) == kNotEntered) {
    run.why = outcome;
    return run;
  }
  // A timeout counts as ran even if enter was what hung. Text received before the timeout is
  // dropped.
  run.ran = true;
  if (timedOut) run.result = "timed out";
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != kStepRan) run.result = "the child failed";
  else run.result = outcome;
  return run;
}

std::string RunStepInChild(const std::function<std::string()>& step, int seconds) {
  // The capabilities are dropped after the fork, so the test process keeps its own.
  const ChildRun run = RunInChild(DropPermissionOverride, step, seconds);
  return run.ran ? run.result : run.why;
}

}  // namespace pc::testing

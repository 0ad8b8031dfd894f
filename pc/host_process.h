// Starting a host program with an argument list (never through a shell) and waiting for it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct HostCommand {
  // The program: a host path, or a bare name looked up along PATH.
  std::string program;
  std::vector<std::string> arguments;  // argv[0] first
  std::string workingFolder;           // empty: ours
  // Descriptors for the child's standard streams; -1 gives it /dev/null.
  int input = -1, output = -1, error = -1;
  // Above zero: the program runs in a process group of its own, and the whole group is
  // killed when the program has not ended within this time.
  std::chrono::milliseconds timeLimit{0};
};

// Starts the program and waits for it. Returns its exit status (128 + the signal when a
// signal ended it), or -1 with errno set when it could not be started at all, or -1 with
// errno ETIMEDOUT when it was killed at its time limit.
int RunHostCommand(const HostCommand& command);

// Writes all the bytes to a descriptor, however many writes it takes (again after a signal
// broke one off); false when a write failed. Only write() is called, so a signal handler
// may use it.
bool WriteWhole(int fd, std::string_view bytes);

}  // namespace pc

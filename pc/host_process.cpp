#include "pc/host_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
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

}  // namespace

// posix_spawn starts the program without copying this process first (the child shares our
// memory until it runs the program), and reports a failed start as its result.
int RunHostCommand(const HostCommand& command) {
  std::vector<char*> argv;
  for (const std::string& arg : command.arguments) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const int nullFd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nullFd < 0) return -1;
  std::vector<int> copies;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int error = 0;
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
                ? posix_spawn(&pid, command.program.c_str(), &actions, nullptr, argv.data(), environ)
                : posix_spawnp(&pid, command.program.c_str(), &actions, nullptr, argv.data(), environ);
  }
  posix_spawn_file_actions_destroy(&actions);
  for (int copy : copies) close(copy);
  close(nullFd);
  if (error != 0) {
    errno = error;
    return -1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace pc

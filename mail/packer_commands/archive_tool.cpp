#include "mail/packer_commands/archive_tool.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

extern char** environ;

namespace pelk::packer {

int RunArchiveTool(const std::vector<std::string>& argv) {
  std::fflush(stdout);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::printf("cannot run %s: %s\n", args[0], std::strerror(error));
    std::fflush(stdout);
    return 127;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool IsOption(std::string_view arg, char letter) {
  return arg.size() == 2 && arg[0] == '-' &&
         std::toupper(static_cast<unsigned char>(arg[1])) ==
             std::toupper(static_cast<unsigned char>(letter));
}

std::string AsOperand(std::string_view path) {
  return path.starts_with('-') ? "./" + std::string(path) : std::string(path);
}

void Say(std::string_view programName, std::string_view message) {
  std::printf("%.*s: %.*s\n", static_cast<int>(programName.size()), programName.data(),
              static_cast<int>(message.size()), message.data());
  std::fflush(stdout);
}

PrivateFolder::PrivateFolder(const std::filesystem::path& inside, std::string_view prefix) {
  std::string pattern = ((inside.empty() ? std::filesystem::path(".") : inside) /
                         (std::string(prefix) + "XXXXXX")).string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

PrivateFolder::~PrivateFolder() {
  std::error_code error;
  if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

}  // namespace pelk::packer

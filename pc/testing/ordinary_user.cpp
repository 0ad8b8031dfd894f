#include "pc/testing/ordinary_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace pc::testing {

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
constexpr int kRan = 0, kCouldNotDrop = 2;

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

// In the child: give up root for good, or say why not.
std::string DropToNobody(const fs::path& mustReach) {
  if (geteuid() == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0)
      return std::string("cannot become the user nobody: ") + std::strerror(errno);
    if (setuid(0) == 0) return "root could be regained";
  }
  if (access(mustReach.c_str(), R_OK | W_OK | X_OK) != 0)
    return "an ordinary user cannot reach " + mustReach.string() + ": " + std::strerror(errno);
  return {};
}

}  // namespace

OrdinaryUserRun RunAsOrdinaryUser(const fs::path& mustReach, const std::function<std::string()>& body) {
  OrdinaryUserRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    run.why = std::string("no pipe: ") + std::strerror(errno);
    return run;
  }
  const pid_t child = fork();
  if (child < 0) {
    run.why = std::string("cannot fork: ") + std::strerror(errno);
    close(pipeFds[0]);
    close(pipeFds[1]);
    return run;
  }
  if (child == 0) {
    close(pipeFds[0]);
    int status = kRan;
    std::string text = DropToNobody(mustReach);
    if (!text.empty()) {
      status = kCouldNotDrop;
    } else {
      try {
        text = body();
      } catch (const std::exception& error) {
        text = std::string("exception: ") + error.what();
      } catch (...) {
        text = "exception";
      }
    }
    WriteAll(pipeFds[1], text);
    close(pipeFds[1]);
    _exit(status);  // no test teardown in the child
  }
  close(pipeFds[1]);
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t got = read(pipeFds[0], chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != kRan) {
    run.why = WIFEXITED(status) && WEXITSTATUS(status) == kCouldNotDrop ? text : "the child process failed";
    return run;
  }
  run.ran = true;
  run.result = text;
  return run;
}

void ShareWithOrdinaryUsers(const fs::path& folder) {
  constexpr fs::perms kEveryone = fs::perms::all;
  constexpr fs::perms kFiles = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
  fs::permissions(folder, kEveryone, fs::perm_options::add);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_symlink()) continue;
    fs::permissions(entry.path(), entry.is_directory() ? kEveryone : kFiles, fs::perm_options::add);
  }
}

}  // namespace pc::testing

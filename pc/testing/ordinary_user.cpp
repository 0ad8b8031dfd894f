/*
 * Runs a test body without root's powers by handing RunInChild an entry step that sheds them in
 * the child. A folder made by root usually has to go through ShareWithOrdinaryUsers first, or the
 * reach check keeps the body from running.
 */
#include "pc/testing/ordinary_user.h"

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace pc::testing {

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
constexpr int kTimeLimitSeconds = 60;

// In the child: give up root for good, or say why not.
std::string DropToNobody(const fs::path& mustReach) {
  if (geteuid() == 0) {
    // The order counts: once setuid has given up root, the groups can no longer be changed.
    if (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0)
      return std::string("cannot become the user nobody: ") + std::strerror(errno);
    // This call has to fail; success would mean that the body could take root back.
    if (setuid(0) == 0) return "root could be regained";
  }
  if (access(mustReach.c_str(), R_OK | W_OK | X_OK) != 0)
    return "an ordinary user cannot reach " + mustReach.string() + ": " + std::strerror(errno);
  return {};
}

}  // namespace

OrdinaryUserRun RunAsOrdinaryUser(const fs::path& mustReach, const std::function<std::string()>& body) {
  return RunInChild([&] { return DropToNobody(mustReach); }, body, kTimeLimitSeconds);
}

void ShareWithOrdinaryUsers(const fs::path& folder) {
  constexpr fs::perms kEveryone = fs::perms::all;
  constexpr fs::perms kFiles = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
  fs::permissions(folder, kEveryone, fs::perm_options::add);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    // Setting permissions follows a link, which could change a file outside the folder.
    if (entry.is_symlink()) continue;
    fs::permissions(entry.path(), entry.is_directory() ? kEveryone : kFiles, fs::perm_options::add);
  }
}

}  // namespace pc::testing

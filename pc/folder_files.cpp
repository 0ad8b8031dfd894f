#include "pc/folder_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "pc/error.h"
#include "pc/fault_injector.h"
#include "pc/host_error.h"

namespace pc {

namespace fs = std::filesystem;

void ReplaceFile(FileSystem& files, std::string_view from, std::string_view to) {
  CountFileOperation(to);
  const fs::path source = files.ResolveExisting(from);
  struct stat info;
  if (lstat(source.c_str(), &info) != 0) ThrowHostError(errno, std::string(from));
  if (!S_ISREG(info.st_mode)) throw DosError(ErrorCode::PathFileAccessError, std::string(from));
  const fs::path target = files.ResolveForCreate(to);
  // As DOS deletes no read-only file, a file its owner may not write is not replaced.
  if (lstat(target.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0))
    throw DosError(ErrorCode::PathFileAccessError, std::string(to));
  if (std::rename(source.c_str(), target.c_str()) != 0) ThrowHostError(errno, std::string(to));
}

void DeleteEveryFileIn(FileSystem& files, std::string_view dosFolder) {
  if (!files.FolderExists(dosFolder)) return;
  CountFileOperation(dosFolder);
  const fs::path folder = files.ResolveExisting(dosFolder);
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    struct stat info;
    if (lstat(it->path().c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
    if (unlink(it->path().c_str()) != 0 && errno != ENOENT)
      ThrowHostError(errno, std::string(dosFolder));
  }
  if (error) ThrowHostError(error.value(), std::string(dosFolder));
}

}  // namespace pc

#include "pc/folder_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "pc/error.h"
#include "pc/fault_injector.h"
#include "pc/host_error.h"
#include "pc/host_folder.h"

namespace pc {

void ReplaceFile(FileSystem& files, std::string_view from, std::string_view to) {
  CountFileOperation(to);
  const HostLocation source = files.LocateExisting(from);
  if (!S_ISREG(source.link.st_mode))
    throw DosError(ErrorCode::PathFileAccessError, std::string(from));
  const HostLocation target = files.LocateForCreate(to);
  // As DOS deletes no read-only file, a file its owner may not write is not replaced.
  if (target.exists && (!S_ISREG(target.link.st_mode) || IsReadOnlyFile(target.link)))
    throw DosError(ErrorCode::PathFileAccessError, std::string(to));
  if (std::rename(source.host.c_str(), target.host.c_str()) != 0)
    ThrowHostError(errno, std::string(to));
}

void DeleteEveryFileIn(FileSystem& files, std::string_view dosFolder) {
  HostLocation at;
  try {
    at = files.LocateExisting(dosFolder);
  } catch (const DosError&) {
    return;  // no folder, nothing to delete
  }
  if (!at.Reached() || !S_ISDIR(at.target.st_mode)) return;
  CountFileOperation(dosFolder);
  HostFolderReader reader(at.host.c_str());
  std::string path = at.host + '/';
  const std::size_t folderLength = path.size();
  std::string_view name;
  unsigned char type;
  while (reader.Next(name, type)) {
    path.resize(folderLength);
    path += name;
    // Where the folder tells the kind of an entry, only a failed deletion needs a look at
    // it: an entry that cannot even be looked at is passed over.
    struct stat info;
    if (type == DT_DIR) continue;
    if (type == DT_UNKNOWN && (lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))) continue;
    if (unlink(path.c_str()) == 0 || errno == ENOENT) continue;
    const int error = errno;
    if (lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
      ThrowHostError(error, std::string(dosFolder));
  }
  if (reader.Error() != 0) ThrowHostError(reader.Error(), std::string(dosFolder));
}

}  // namespace pc

// Two file operations the DOS calls lack, for work that must leave nothing half done: one
// file taking the place of another in a single step, and the emptying of a folder of every
// file in it, whatever its host name.
#pragma once

#include <string_view>

#include "pc/file_system.h"

namespace pc {

// The regular file from takes the place of the file to (which may be missing) in one step:
// at any moment to is either the old file or the whole new one. A read-only to (no owner
// write permission) is refused with PathFileAccessError, as DOS refuses to delete it.
// Throws DosError.
void ReplaceFile(FileSystem& files, std::string_view from, std::string_view to);

// Deletes every entry of the folder that is not itself a folder: files whose host names are
// no 8.3 names, links (not what they point to) and other special files included. Subfolders
// are left as they are. Nothing happens when the folder is missing.
void DeleteEveryFileIn(FileSystem& files, std::string_view dosFolder);

}  // namespace pc

// What kind of entry each member of a ZIP packet unpacks to, so that a packet can be judged
// before anything is extracted.
#pragma once

#include <string>

#include "mail/packer_commands/zip_directory.h"

namespace pelk::packer {

enum class MemberKind { RegularFile, Folder, SymbolicLink, Other };

MemberKind KindOfMember(const ZipEntry& entry);

// "a symbolic link", "a folder", "a device or other special file".
std::string DescribeMemberKind(MemberKind kind);

}  // namespace pelk::packer

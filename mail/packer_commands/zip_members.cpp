#include "mail/packer_commands/zip_members.h"

#include <sys/stat.h>

namespace pelk::packer {

// The top half of the external attributes holds a Unix mode when the packer stored one
// (Unix packers always do, others now and then); unzip honours it whatever the host.
MemberKind KindOfMember(const ZipEntry& entry) {
  if (!entry.name.empty() && entry.name.back() == '/') return MemberKind::Folder;
  const mode_t mode = entry.externalAttributes >> 16;
  switch (mode & S_IFMT) {
    case 0:
    case S_IFREG: return MemberKind::RegularFile;
    case S_IFDIR: return MemberKind::Folder;
    case S_IFLNK: return MemberKind::SymbolicLink;
    default: return MemberKind::Other;
  }
}

std::string DescribeMemberKind(MemberKind kind) {
  switch (kind) {
    case MemberKind::RegularFile: return "a file";
    case MemberKind::Folder: return "a folder";
    case MemberKind::SymbolicLink: return "a symbolic link";
    case MemberKind::Other: return "a device or other special file";
  }
  return "";
}

}  // namespace pelk::packer

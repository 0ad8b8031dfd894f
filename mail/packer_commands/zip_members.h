// The members of a ZIP packet as its central directory lists them, with what kind of
// entry each one unpacks to, so that a packet can be judged before anything is extracted.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelk::packer {

enum class MemberKind { RegularFile, Folder, SymbolicLink, Other };

struct ZipMember {
  std::string name;  // as stored, folders included
  MemberKind kind = MemberKind::RegularFile;
};

// The members of the packet; nothing when the file holds no central directory that can be
// read (unzip then judges it damaged).
std::optional<std::vector<ZipMember>> ReadZipMembers(const std::filesystem::path& packet);

// "a symbolic link", "a folder", "a device or other special file".
std::string DescribeMemberKind(MemberKind kind);

}  // namespace pelk::packer

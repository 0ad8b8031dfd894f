#include "mail/packer_commands/zip_members.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace pelk::packer {

namespace {

// Record signatures and layouts of the ZIP format.
constexpr std::uint32_t kEndOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t kDirectoryEntrySignature = 0x02014b50;
constexpr std::size_t kEndOfDirectoryLength = 22;
constexpr std::size_t kMaxCommentLength = 0xFFFF;
constexpr std::size_t kDirectoryOffsetField = 16;  // in the end record
constexpr std::size_t kDirectoryEntryLength = 46;
constexpr std::size_t kNameLengthField = 28, kExtraLengthField = 30,
                      kCommentLengthField = 32, kExternalAttributesField = 38;

std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The top half of the external attributes holds a Unix mode when the packer stored one
// (Unix packers always do, others now and then); unzip honours it whatever the host.
MemberKind KindOf(const std::string& name, std::uint32_t attributes) {
  if (!name.empty() && name.back() == '/') return MemberKind::Folder;
  const mode_t mode = attributes >> 16;
  switch (mode & S_IFMT) {
    case 0:
    case S_IFREG: return MemberKind::RegularFile;
    case S_IFDIR: return MemberKind::Folder;
    case S_IFLNK: return MemberKind::SymbolicLink;
    default: return MemberKind::Other;
  }
}

}  // namespace

std::optional<std::vector<ZipMember>> ReadZipMembers(const std::filesystem::path& packet) {
  std::ifstream in(packet, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) return std::nullopt;
  if (bytes.size() < kEndOfDirectoryLength) return std::nullopt;
  // The end record is the last one, followed only by its comment.
  std::size_t end = bytes.size() - kEndOfDirectoryLength;
  const std::size_t lowest = end > kMaxCommentLength ? end - kMaxCommentLength : 0;
  while (Le(bytes, end, 4) != kEndOfDirectorySignature) {
    if (end == lowest) return std::nullopt;
    --end;
  }
  std::vector<ZipMember> members;
  std::size_t at = Le(bytes, end + kDirectoryOffsetField, 4);
  while (at + kDirectoryEntryLength <= end && Le(bytes, at, 4) == kDirectoryEntrySignature) {
    const std::size_t nameLength = Le(bytes, at + kNameLengthField, 2);
    const std::size_t next = at + kDirectoryEntryLength + nameLength +
                             Le(bytes, at + kExtraLengthField, 2) +
                             Le(bytes, at + kCommentLengthField, 2);
    if (next > end) return std::nullopt;
    ZipMember member;
    member.name = bytes.substr(at + kDirectoryEntryLength, nameLength);
    member.kind = KindOf(member.name, Le(bytes, at + kExternalAttributesField, 4));
    members.push_back(std::move(member));
    at = next;
  }
  return members;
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

// The records of a ZIP packet: its central directory read from the packet's bytes, and the
// local header, directory entry and end record written for a member. Only what the
// package's packer and unpacker take in hand themselves is called complete: one disk, no
// ZIP64 records, nothing before the first member or after the end record's comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelk::packer {

constexpr std::uint16_t kStoredMethod = 0, kDeflatedMethod = 8;

struct ZipEntry {
  std::string name;  // as stored, folders included
  std::uint16_t madeBy = 0, needed = 0, flags = 0, method = 0, time = 0, date = 0;
  std::uint32_t crc = 0, compressedSize = 0, size = 0, externalAttributes = 0, localOffset = 0;
  std::string record;  // the whole directory entry as the packet holds it
  // In a complete directory: where its data begin, past the local header, and where the
  // next member, or the directory, begins.
  std::uint32_t dataOffset = 0, spanEnd = 0;
};

struct ZipDirectory {
  std::vector<ZipEntry> entries;
  std::uint32_t directoryOffset = 0;
  std::string endRecord;  // the end record with its comment, as the packet holds it
  // Every entry lies where its local header says it does, in order of offset from the
  // first byte, and the end record counts them: the members can be copied span by span.
  // Each local header agrees with its entry, and no entry has a second name in a Unicode
  // path field: the directory alone says what each member is.
  bool complete = false;
};

// The directory of a packet; nothing when no end record and directory can be read.
std::optional<ZipDirectory> ReadZipDirectory(std::string_view bytes);

// The local header of a member written by the packer (no extra field).
std::string LocalHeaderOf(const ZipEntry& entry);
// Its directory entry, the local header at entry.localOffset.
std::string DirectoryEntryOf(const ZipEntry& entry);
// A stored directory entry whose local header has moved to offset.
std::string MovedDirectoryEntry(const ZipEntry& entry, std::uint32_t offset);
// The end record after count entries at directoryOffset, directorySize bytes long; the
// comment taken over from an earlier end record, if any.
std::string EndRecordOf(std::size_t count, std::uint32_t directoryOffset,
                        std::uint32_t directorySize, std::string_view earlierEndRecord);

// The MS-DOS date and time of a host time, in local time as ZIP keeps it (1980 at the
// earliest).
void DosDateTimeOf(std::int64_t seconds, std::uint16_t& date, std::uint16_t& time);
// The host time of an MS-DOS date and time, taken as local time.
std::int64_t HostTimeOf(std::uint16_t date, std::uint16_t time);

}  // namespace pelk::packer

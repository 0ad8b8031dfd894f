#include "mail/packer_commands/zip_directory.h"

#include <time.h>

#include <algorithm>

namespace pelk::packer {

namespace {

// The end record: signature, this disk, the directory's disk, entries on this disk, entries
// in all, directory size, directory offset, comment length.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::size_t kEndLength = 22;
constexpr std::size_t kMaxCommentLength = 0xFFFF;
constexpr std::size_t kEndDisk = 4, kEndDirectoryDisk = 6, kEndEntriesHere = 8,
                      kEndEntries = 10, kEndDirectorySize = 12, kEndDirectoryOffset = 16,
                      kEndCommentLength = 20;

// A directory entry: signature, made by, needed, flags, method, time, date, CRC, compressed
// and full size, name, extra and comment lengths, disk, internal and external attributes,
// local header offset, then the name, extra field and comment.
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::size_t kEntryLength = 46;
constexpr std::size_t kEntryMadeBy = 4, kEntryNeeded = 6, kEntryFlags = 8, kEntryMethod = 10,
                      kEntryTime = 12, kEntryDate = 14, kEntryCrc = 16, kEntryCompressed = 20,
                      kEntrySize = 24, kEntryNameLength = 28, kEntryExtraLength = 30,
                      kEntryCommentLength = 32, kEntryDisk = 34, kEntryExternal = 38,
                      kEntryOffset = 42;

// A local header: signature, needed, flags, method, time, date, CRC, compressed and full
// size, name and extra lengths, then the name and extra field.
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kLocalLength = 30;
constexpr std::size_t kLocalNeeded = 4, kLocalFlags = 6, kLocalMethod = 8, kLocalTime = 10,
                      kLocalDate = 12, kLocalCrc = 14, kLocalCompressed = 18, kLocalSize = 22,
                      kLocalNameLength = 26, kLocalExtraLength = 28;

// The flag that says a data descriptor after the member's data holds its CRC and sizes.
constexpr std::uint16_t kDataDescriptorFlag = 0x0008;

// Values that say a ZIP64 record holds the real one.
constexpr std::uint16_t kZip64Count = 0xFFFF;
constexpr std::uint32_t kZip64Value = 0xFFFFFFFF;
// Made by Unix, version 3.0; version 2.0 needed for deflate, 1.0 for stored.
constexpr std::uint16_t kMadeByUnix = (3 << 8) | 30;
constexpr std::uint16_t kNeededDeflate = 20, kNeededStored = 10;

std::uint32_t Le(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutLe(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint16_t NeededFor(const ZipEntry& entry) {
  return entry.method == kStoredMethod ? kNeededStored : kNeededDeflate;
}

// Whether the member's local header says what its directory entry says: name, method and
// flags, and, unless a data descriptor after the data holds them, CRC and sizes. unzip takes
// these from the local header, the name alone from the directory.
bool LocalHeaderAgrees(std::string_view bytes, const ZipEntry& entry) {
  const std::size_t at = entry.localOffset;
  if (Le(bytes, at + kLocalFlags, 2) != entry.flags ||
      Le(bytes, at + kLocalMethod, 2) != entry.method ||
      bytes.substr(at + kLocalLength, Le(bytes, at + kLocalNameLength, 2)) != entry.name)
    return false;
  return (entry.flags & kDataDescriptorFlag) != 0 ||
         (Le(bytes, at + kLocalCrc, 4) == entry.crc &&
          Le(bytes, at + kLocalCompressed, 4) == entry.compressedSize &&
          Le(bytes, at + kLocalSize, 4) == entry.size);
}

// Whether an extra field holds a Unicode path, which unzip and zip take for the member's name.
bool HoldsUnicodePath(std::string_view extra) {
  constexpr std::uint32_t kUnicodePathTag = 0x7075;
  constexpr std::size_t kFieldHeader = 4;
  for (std::size_t at = 0; at + kFieldHeader <= extra.size();
       at += kFieldHeader + Le(extra, at + 2, 2))
    if (Le(extra, at, 2) == kUnicodePathTag) return true;
  return false;
}

// How many bytes of the span after the member's data unzip reads as its data descriptor
// (CRC and sizes, after a signature when one is there); 0 when the flags say none follows.
std::size_t DataDescriptorLength(std::string_view bytes, const ZipEntry& entry, std::size_t after) {
  constexpr std::uint32_t kDescriptorSignature = 0x08074b50;
  constexpr std::size_t kDescriptorLength = 12, kSignatureLength = 4;
  if ((entry.flags & kDataDescriptorFlag) == 0) return 0;
  const bool withSignature = after + kSignatureLength <= entry.spanEnd &&
                             Le(bytes, after, kSignatureLength) == kDescriptorSignature;
  return kDescriptorLength + (withSignature ? kSignatureLength : 0);
}

// Where the entry's stored data begin, past its local header; nothing when no local header
// is there or it runs past the span's end.
std::optional<std::size_t> LocalDataOffset(std::string_view bytes, const ZipEntry& entry,
                                           std::size_t spanEnd) {
  const std::size_t at = entry.localOffset;
  if (at + kLocalLength > spanEnd || spanEnd > bytes.size() ||
      Le(bytes, at, 4) != kLocalSignature)
    return std::nullopt;
  const std::size_t data =
      at + kLocalLength + Le(bytes, at + kLocalNameLength, 2) + Le(bytes, at + kLocalExtraLength, 2);
  if (data > spanEnd) return std::nullopt;
  return data;
}

// Whether the entries lie span after span from the first byte to the directory, each local
// header where its entry says; sets each entry's data offset and span end.
bool SpansAreComplete(std::string_view bytes, ZipDirectory& directory) {
  std::vector<ZipEntry*> byOffset;
  for (ZipEntry& entry : directory.entries) byOffset.push_back(&entry);
  std::sort(byOffset.begin(), byOffset.end(),
            [](const ZipEntry* a, const ZipEntry* b) { return a->localOffset < b->localOffset; });
  std::uint32_t expected = 0;
  for (std::size_t i = 0; i < byOffset.size(); ++i) {
    ZipEntry& entry = *byOffset[i];
    if (entry.localOffset != expected) return false;
    entry.spanEnd =
        i + 1 < byOffset.size() ? byOffset[i + 1]->localOffset : directory.directoryOffset;
    if (entry.spanEnd <= entry.localOffset) return false;
    const std::optional<std::size_t> data = LocalDataOffset(bytes, entry, entry.spanEnd);
    if (!data || *data + entry.compressedSize > entry.spanEnd || !LocalHeaderAgrees(bytes, entry))
      return false;
    entry.dataOffset = static_cast<std::uint32_t>(*data);
    const std::size_t dataEnd = *data + entry.compressedSize;
    if (dataEnd + DataDescriptorLength(bytes, entry, dataEnd) > entry.spanEnd) return false;
    expected = entry.spanEnd;
  }
  return expected == directory.directoryOffset;
}

}  // namespace

std::optional<ZipDirectory> ReadZipDirectory(std::string_view bytes) {
  if (bytes.size() < kEndLength) return std::nullopt;
  // The end record is the last one, followed only by its comment.
  std::size_t end = bytes.size() - kEndLength;
  const std::size_t lowest = end > kMaxCommentLength ? end - kMaxCommentLength : 0;
  while (Le(bytes, end, 4) != kEndSignature) {
    if (end == lowest) return std::nullopt;
    --end;
  }
  ZipDirectory directory;
  directory.endRecord = std::string(bytes.substr(end));
  directory.directoryOffset = Le(bytes, end + kEndDirectoryOffset, 4);
  std::size_t at = directory.directoryOffset;
  bool zip64 = false, unicodePath = false;
  while (at + kEntryLength <= end && Le(bytes, at, 4) == kEntrySignature) {
    const std::size_t nameLength = Le(bytes, at + kEntryNameLength, 2);
    const std::size_t extraLength = Le(bytes, at + kEntryExtraLength, 2);
    const std::size_t next =
        at + kEntryLength + nameLength + extraLength + Le(bytes, at + kEntryCommentLength, 2);
    if (next > end) return std::nullopt;
    ZipEntry entry;
    entry.name = std::string(bytes.substr(at + kEntryLength, nameLength));
    entry.madeBy = Le(bytes, at + kEntryMadeBy, 2);
    entry.needed = Le(bytes, at + kEntryNeeded, 2);
    entry.flags = Le(bytes, at + kEntryFlags, 2);
    entry.method = Le(bytes, at + kEntryMethod, 2);
    entry.time = Le(bytes, at + kEntryTime, 2);
    entry.date = Le(bytes, at + kEntryDate, 2);
    entry.crc = Le(bytes, at + kEntryCrc, 4);
    entry.compressedSize = Le(bytes, at + kEntryCompressed, 4);
    entry.size = Le(bytes, at + kEntrySize, 4);
    entry.externalAttributes = Le(bytes, at + kEntryExternal, 4);
    entry.localOffset = Le(bytes, at + kEntryOffset, 4);
    entry.record = std::string(bytes.substr(at, next - at));
    zip64 = zip64 || entry.compressedSize == kZip64Value || entry.size == kZip64Value ||
            entry.localOffset == kZip64Value || Le(bytes, at + kEntryDisk, 2) != 0;
    unicodePath =
        unicodePath || HoldsUnicodePath(bytes.substr(at + kEntryLength + nameLength, extraLength));
    directory.entries.push_back(std::move(entry));
    at = next;
  }
  const std::size_t count = Le(bytes, end + kEndEntries, 2);
  directory.complete =
      !zip64 && !unicodePath && at == end && Le(bytes, end + kEndDisk, 2) == 0 &&
      Le(bytes, end + kEndDirectoryDisk, 2) == 0 && Le(bytes, end + kEndEntriesHere, 2) == count &&
      count != kZip64Count && count == directory.entries.size() &&
      Le(bytes, end + kEndDirectorySize, 4) == end - directory.directoryOffset &&
      end + kEndLength + Le(bytes, end + kEndCommentLength, 2) == bytes.size() &&
      SpansAreComplete(bytes, directory);
  return directory;
}

std::string LocalHeaderOf(const ZipEntry& entry) {
  std::string header(kLocalLength, '\0');
  PutLe(header, 0, kLocalSignature, 4);
  PutLe(header, kLocalNeeded, NeededFor(entry), 2);
  PutLe(header, kLocalFlags, entry.flags, 2);
  PutLe(header, kLocalMethod, entry.method, 2);
  PutLe(header, kLocalTime, entry.time, 2);
  PutLe(header, kLocalDate, entry.date, 2);
  PutLe(header, kLocalCrc, entry.crc, 4);
  PutLe(header, kLocalCompressed, entry.compressedSize, 4);
  PutLe(header, kLocalSize, entry.size, 4);
  PutLe(header, kLocalNameLength, static_cast<std::uint32_t>(entry.name.size()), 2);
  PutLe(header, kLocalExtraLength, 0, 2);
  return header + entry.name;
}

std::string DirectoryEntryOf(const ZipEntry& entry) {
  std::string record(kEntryLength, '\0');
  PutLe(record, 0, kEntrySignature, 4);
  PutLe(record, kEntryMadeBy, kMadeByUnix, 2);
  PutLe(record, kEntryNeeded, NeededFor(entry), 2);
  PutLe(record, kEntryFlags, entry.flags, 2);
  PutLe(record, kEntryMethod, entry.method, 2);
  PutLe(record, kEntryTime, entry.time, 2);
  PutLe(record, kEntryDate, entry.date, 2);
  PutLe(record, kEntryCrc, entry.crc, 4);
  PutLe(record, kEntryCompressed, entry.compressedSize, 4);
  PutLe(record, kEntrySize, entry.size, 4);
  PutLe(record, kEntryNameLength, static_cast<std::uint32_t>(entry.name.size()), 2);
  PutLe(record, kEntryExternal, entry.externalAttributes, 4);
  PutLe(record, kEntryOffset, entry.localOffset, 4);
  return record + entry.name;
}

std::string MovedDirectoryEntry(const ZipEntry& entry, std::uint32_t offset) {
  std::string record = entry.record;
  PutLe(record, kEntryOffset, offset, 4);
  return record;
}

std::string EndRecordOf(std::size_t count, std::uint32_t directoryOffset,
                        std::uint32_t directorySize, std::string_view earlierEndRecord) {
  std::string record(kEndLength, '\0');
  if (earlierEndRecord.size() >= kEndLength) record = std::string(earlierEndRecord);
  PutLe(record, 0, kEndSignature, 4);
  PutLe(record, kEndDisk, 0, 2);
  PutLe(record, kEndDirectoryDisk, 0, 2);
  PutLe(record, kEndEntriesHere, static_cast<std::uint32_t>(count), 2);
  PutLe(record, kEndEntries, static_cast<std::uint32_t>(count), 2);
  PutLe(record, kEndDirectorySize, directorySize, 4);
  PutLe(record, kEndDirectoryOffset, directoryOffset, 4);
  return record;
}

void DosDateTimeOf(std::int64_t seconds, std::uint16_t& date, std::uint16_t& time) {
  constexpr int kDosEpochYear = 1980;
  const time_t host = static_cast<time_t>(seconds);
  tm local{};
  if (!localtime_r(&host, &local) || local.tm_year + 1900 < kDosEpochYear) {
    date = (1 << 5) | 1;  // 1 January 1980
    time = 0;
    return;
  }
  date = static_cast<std::uint16_t>(((local.tm_year + 1900 - kDosEpochYear) << 9) |
                                    ((local.tm_mon + 1) << 5) | local.tm_mday);
  time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                    (local.tm_sec / 2));
}

std::int64_t HostTimeOf(std::uint16_t date, std::uint16_t time) {
  tm local{};
  local.tm_year = 80 + (date >> 9);
  local.tm_mon = ((date >> 5) & 0x0F) - 1;
  local.tm_mday = date & 0x1F;
  local.tm_hour = time >> 11;
  local.tm_min = (time >> 5) & 0x3F;
  local.tm_sec = (time & 0x1F) * 2;
  local.tm_isdst = -1;
  return mktime(&local);
}

}  // namespace pelk::packer

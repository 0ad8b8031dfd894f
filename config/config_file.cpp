// The operations on the configuration file: count, read, rewrite, append and scan. Each
// opens the file for random access, does its one thing and closes all files.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "config/close_all_files.h"
#include "config/config_file.h"

namespace pelk {

namespace {

// Reads and writes configuration records by number, counted from 1, with a fresh opening of the
// file for each operation. The bodies run inside RunThenCloseAllFiles, which closes every file of
// the machine on success and on failure, so a caller cannot keep another one open across a call.
// ReadRecord and WriteRecord convert between the 80 raw bytes and a ConfigRecord.
pc::RecordFile OpenConfig(pc::Machine& machine, const std::string& path) {
  return pc::RecordFile(machine.files, path, kConfigRecordLength);
}

// Accepts 1 to 32,767; 0 and 32,768 throw. Read and Rewrite call it before opening the file, so a
// bad number touches nothing on disk.
void CheckRecordNumber(std::int64_t recordNumber) {
  if (recordNumber < 1 || recordNumber > kMaxConfigRecords) {
    throw pc::DosError(pc::ErrorCode::BadRecordNumber,
                       "record " + std::to_string(recordNumber) + " of the configuration file");
  }
}

ConfigRecord ReadRecord(pc::RecordFile& file, std::int64_t recordNumber) {
  // Starts as zeros, so bytes that a short read does not fill come out as code 0.
  std::string bytes(kConfigRecordLength, '\0');
  file.Read(recordNumber, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
  return ConfigRecord::FromBytes(bytes);
}

void WriteRecord(pc::RecordFile& file, std::int64_t recordNumber, const ConfigRecord& record) {
  const std::string bytes = record.ToBytes();
  file.Write(recordNumber,
             std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Records past the last number a record can have are out of reach.
std::int64_t ReachableCount(const pc::RecordFile& file) {
  return std::min<std::int64_t>(RecordCount(file.Length()), kMaxConfigRecords);
}

}  // namespace

ConfigFile::ConfigFile(pc::Machine& machine, std::string_view path)
    : machine_(machine), path_(path) {}

std::int64_t ConfigFile::RecordCount() {
  return RunThenCloseAllFiles(machine_, [&] {
    pc::RecordFile file = OpenConfig(machine_, path_);
    // The qualified name is needed: a plain RecordCount here would find the member function.
    return ::pelk::RecordCount(file.Length());
  });
}

ConfigRecord ConfigFile::Read(std::int64_t recordNumber) {
  CheckRecordNumber(recordNumber);
  return RunThenCloseAllFiles(machine_, [&] {
    pc::RecordFile file = OpenConfig(machine_, path_);
    return ReadRecord(file, recordNumber);
  });
}

void ConfigFile::Rewrite(std::int64_t recordNumber, const ConfigRecord& record) {
  CheckRecordNumber(recordNumber);
  RunThenCloseAllFiles(machine_, [&] {
    pc::RecordFile file = OpenConfig(machine_, path_);
    WriteRecord(file, recordNumber, record);
  });
}

std::int64_t ConfigFile::Append(const ConfigRecord& record) {
  return RunThenCloseAllFiles(machine_, [&] {
    pc::RecordFile file = OpenConfig(machine_, path_);
    // The count is rounded, so a partial record at the end may be overwritten: 200 bytes count as
    // 2, and record 3 starts at byte 160.
    const std::int64_t recordNumber = ::pelk::RecordCount(file.Length()) + 1;
    if (recordNumber > kMaxConfigRecords) {
      throw pc::DosError(pc::ErrorCode::BadRecordNumber,
                         "the configuration file is full (" +
                             std::to_string(kMaxConfigRecords) + " records)");
    }
    WriteRecord(file, recordNumber, record);
    return recordNumber;
  });
}

void ScanConfigFile(pc::Machine& machine,
                    const std::function<void(std::int64_t, const ConfigRecord&)>& visit,
                    std::string_view path) {
  RunThenCloseAllFiles(machine, [&] {
    pc::RecordFile file = OpenConfig(machine, std::string(path));
    const std::int64_t count = ReachableCount(file);
    // The file is open while visit runs, so visit must not call a ConfigFile operation, which
    // would close it.
    for (std::int64_t r = 1; r <= count; ++r) visit(r, ReadRecord(file, r));
  });
}

}  // namespace pelk

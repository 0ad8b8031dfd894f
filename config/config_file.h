// The configuration file: a flat file of 80-byte records, each a kind letter followed by
// 79 characters of blank-padded data, with no header. Records are rewritten in place or
// appended, never removed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "pc/machine.h"

namespace pelk {

constexpr int kConfigRecordLength = 80;
constexpr int kConfigDataLength = 79;
constexpr int kMaxConfigRecords = 32767;
constexpr std::string_view kConfigFilePath = "\\PELK\\PELK-CFG.DAT";  // PELKMAIN's name for it

// The kinds of record.
namespace kind {
constexpr char kCurrentPlayer = 'A', kHomePlayer = 'B', kFace = 'C', kLocalBbs = 'E',
               kGameProgram = 'I', kDownloadDir = 'L', kUploadDir = 'M', kPacker = 'N',
               kSoundOption = 'O', kFaceDir = 'P', kGamesDir = 'Q', kKnownPlayer = 'R',
               kUnpacker = 'S', kNationalBbs = 'T';
}  // namespace kind

struct ConfigRecord {
  char Kind = ' ';
  std::string Data = std::string(kConfigDataLength, ' ');  // always 79 characters
  // The live/deleted flag of the list kinds: data position 1.
  char Flag() const { return Data[0]; }
  // Data positions counted from 1, as the record layouts give them.
  std::string Field(int position, int width) const { return Data.substr(position - 1, width); }

  static ConfigRecord FromBytes(std::string_view bytes80);  // missing bytes read as code 0
  std::string ToBytes() const;                              // kind + data padded to 79
  // A record of a kind with the data given, padded with blanks (or cut) to 79.
  static ConfigRecord Make(char kind, std::string_view data);
};

// file length / 80, rounded to the nearest whole number, an exact half to the even one.
std::int64_t RecordCount(std::uint64_t fileLength);

// Opens the file for one operation. Every operation of PELKMAIN ends by closing all files
// and writing their buffers to disk.
class ConfigFile {
 public:
  ConfigFile(pc::Machine& machine, std::string_view path = kConfigFilePath);
  std::int64_t RecordCount();
  ConfigRecord Read(std::int64_t recordNumber);
  void Rewrite(std::int64_t recordNumber, const ConfigRecord& record);
  // Writes at RecordCount + 1 and returns that number. Refused (DosError BadRecordNumber)
  // past 32,767 records.
  std::int64_t Append(const ConfigRecord& record);

 private:
  pc::Machine& machine_;
  std::string path_;
};

// Reads all records in order, calling visit(recordNumber, record); closes all files after.
void ScanConfigFile(pc::Machine& machine,
                    const std::function<void(std::int64_t, const ConfigRecord&)>& visit,
                    std::string_view path = kConfigFilePath);

// PELKMAIN's rule: a list entry is live when its kind matches and its flag is "N".
bool IsLiveEntry(const ConfigRecord& record, char kind);
// FACEWALL's and SETSCAN's rule: a record is dropped only when its kind is one of B, C, E,
// I, R and its data position 1 is "Y"; every other record is kept.
bool IsKeptRecord(const ConfigRecord& record);

}  // namespace pelk

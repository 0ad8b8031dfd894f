// The 80-byte record: its bytes, its construction and the record count of a file.
#include "config/config_file.h"

namespace pelk {

ConfigRecord ConfigRecord::FromBytes(std::string_view bytes80) {
  ConfigRecord record;
  std::string bytes(bytes80.substr(0, kConfigRecordLength));
  bytes.resize(kConfigRecordLength, '\0');  // a short fragment reads its missing bytes as 0
  record.Kind = bytes[0];
  record.Data = bytes.substr(1);
  return record;
}

std::string ConfigRecord::ToBytes() const {
  std::string data = Data.substr(0, kConfigDataLength);
  data.resize(kConfigDataLength, ' ');
  return Kind + data;
}

ConfigRecord ConfigRecord::Make(char kind, std::string_view data) {
  ConfigRecord record;
  record.Kind = kind;
  record.Data = std::string(data.substr(0, kConfigDataLength));
  record.Data.resize(kConfigDataLength, ' ');
  return record;
}

std::int64_t RecordCount(std::uint64_t fileLength) {
  const std::uint64_t whole = fileLength / kConfigRecordLength;
  const std::uint64_t rest = fileLength % kConfigRecordLength;
  constexpr std::uint64_t kHalf = kConfigRecordLength / 2;
  const bool roundUp = rest > kHalf || (rest == kHalf && whole % 2 == 1);
  return static_cast<std::int64_t>(whole + (roundUp ? 1 : 0));
}

}  // namespace pelk

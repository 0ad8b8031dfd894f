/*
 * Converts a player's statistics between StatRecord and the 45-byte form in the file. Both
 * directions rely on the same layout, so a change to one must be matched in the other.
 */
#include "config/stat_record.h"

namespace pelk {

namespace {
constexpr int kTotalOffset = kStatNameLength;
}

StatRecord StatRecord::FromBytes(std::string_view bytes45) {
  std::string bytes(bytes45.substr(0, kStatRecordLength));
  // Zeros fill up a short input, so the two total bytes can be indexed whatever its length.
  bytes.resize(kStatRecordLength, '\0');
  StatRecord record;
  record.Name = bytes.substr(0, kStatNameLength);
  const auto low = static_cast<std::uint8_t>(bytes[kTotalOffset]);
  const auto high = static_cast<std::uint8_t>(bytes[kTotalOffset + 1]);
  // Going through the unsigned type keeps the sign bit: FE FF gives 0xFFFE, which is -2.
  record.Total = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  return record;
}

std::string StatRecord::ToBytes() const {
  std::string bytes = Name.substr(0, kStatNameLength);
  bytes.resize(kStatNameLength, ' ');
  const auto total = static_cast<std::uint16_t>(Total);
  bytes += static_cast<char>(total & 0xFF);
  bytes += static_cast<char>(total >> 8);
  bytes.resize(kStatRecordLength, '\0');
  return bytes;
}

}  // namespace pelk

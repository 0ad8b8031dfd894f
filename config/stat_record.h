// A record of the players' statistics file "\PELK\STATFILE.DAT": 45 bytes, no header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelk {

constexpr std::string_view kStatFilePath = "\\PELK\\STATFILE.DAT";
constexpr int kStatRecordLength = 45;
constexpr int kStatNameLength = 25;

struct StatRecord {
  std::string Name;        // bytes 1-25, blank-padded
  std::int16_t Total = 0;  // bytes 26-27, little-endian
  // bytes 28-45 belong to the game programs that keep the file; written as 0.

  static StatRecord FromBytes(std::string_view bytes45);
  std::string ToBytes() const;
};

}  // namespace pelk

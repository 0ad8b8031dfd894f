/*
 * Changes one fixed-length record in place: it is read whole, its code and notice bytes are
 * overwritten in memory, and it is written back, all inside RunThenCloseAllFiles.
 */
#include "editors/holding_file.h"

#include <array>
#include <cstdint>

#include "config/close_all_files.h"
#include "pc/files.h"

namespace pelk {
namespace {

constexpr std::size_t kCodeOffset = 12;    // bytes 13-14
constexpr std::size_t kNoticeOffset = 14;  // bytes 15-94
constexpr std::size_t kNoticeWidth = 80;

}  // namespace

void WriteMailRereadNotice(PelkMainState& state) {
  RunThenCloseAllFiles(state.Pc, [&] {
    pc::RecordFile file(state.Pc.files, kHoldingFilePath, kHoldingRecordLength);
    std::array<std::uint8_t, kHoldingRecordLength> record{};
    file.Read(kMailRereadRecord, record);
    // The code is stored low byte first: 999 is 0x03E7, so byte 13 becomes 0xE7 and byte 14
    // becomes 0x03.
    record[kCodeOffset] = static_cast<std::uint8_t>(kMailRereadCode & 0xFF);
    record[kCodeOffset + 1] = static_cast<std::uint8_t>(kMailRereadCode >> 8);
    for (std::size_t i = 0; i < kNoticeWidth; ++i)
      record[kNoticeOffset + i] = i < kMailRereadNotice.size() ? kMailRereadNotice[i] : ' ';
    file.Write(kMailRereadRecord, record);
  });
}

}  // namespace pelk

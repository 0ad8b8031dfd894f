// Record 53 of "\PELK\HOLDING.DAT", which tells the programs that read the held mail that it
// is being read again because the current player changed.
#pragma once

#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

constexpr std::string_view kHoldingFilePath = "\\PELK\\HOLDING.DAT";
constexpr int kHoldingRecordLength = 96;
constexpr int kMailRereadRecord = 53;
constexpr int kMailRereadCode = 999;
constexpr std::string_view kMailRereadNotice = "Mail being Re-read due to current player change.";

// Reads record 53 (creating the file when missing), puts 999 into bytes 13-14 and the notice,
// padded to 80, into bytes 15-94, and writes it back; the other bytes stay as read.
void WriteMailRereadNotice(PelkMainState& state);

}  // namespace pelk

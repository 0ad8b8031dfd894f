// Two stand-alone readers of the mail handler: the text of one message of the work
// directory's QWK messages file, and the entries of the game history files.
#pragma once

#include <string>
#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

constexpr std::string_view kQwkMessagesPath = "\\PELK\\PELKWORK\\MESSAGES.DAT";
constexpr std::string_view kHistoryListPath = "\\PELK\\HISTORY.DAT";

// The message text that starts at byte position (counted from 1) of the messages file:
// (blocks - 1) x 128 characters (position and length rounded, an exact half to even),
// code 254 as a blank, then only codes 32 to 127 kept. A read past the end of the file
// takes what is there. A missing file is a DosError.
std::string ReadQwkMessageText(pc::Machine& machine, double position, double blocks);

// Fills the PickerList (up to 1000 lines, "*" in every unused slot) with the history
// entries not flagged "Y", newest first: the history files of HISTORY.DAT from its last
// record to its first, each from its last entry to its first. A history file is read only
// when its count is above 0 and its name is a DOS file name. A file of more than 32,767
// records (record numbers are 16-bit) is refused with a DosError that names it.
void LoadHistoryList(PelkMainState& state);

}  // namespace pelk

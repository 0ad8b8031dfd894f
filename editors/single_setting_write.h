// The writing of a single-setting record (current player, sound option, directories).
#pragma once

#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

// Writes a record of the kind with the data (padded with blanks to 79) over recordNumber, or
// appends it when recordNumber is 0. Returns the number it was written at.
int WriteSingleSetting(PelkMainState& state, char kind, std::string_view data, int recordNumber);

}  // namespace pelk

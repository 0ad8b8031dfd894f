// Player totals of "\PELK\STATFILE.DAT" and the shown form of names.
#pragma once

#include <string>

#include "config/pelkmain_state.h"

namespace pelk {

// PlayerTotal = the total of the first 45-byte statistics record whose name, trimmed and
// upper-cased, equals SettingValue trimmed and upper-cased; 0 when none.
void LookupPlayerTotal(PelkMainState& state);
// Trimmed, lower case, capitals on the first character, the character after the first
// blank and the first "PELK"; the empty text for an empty or all-blank name. The variable
// given holds the same text afterwards.
std::string ProperName(std::string& name);

}  // namespace pelk

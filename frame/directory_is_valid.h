// The test that a typed path names an existing directory on a drive.
#pragma once

#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

// 1 when path starts with a drive letter, a colon and a backslash (any case) and the
// directory it names (the path less its last character) can be made current; else 0.
// Catches every failure of the file system; afterwards the current directory of every drive
// it touched is as it was. When the current directory cannot be read, it changes nothing
// and returns 0.
int DirectoryIsValid(PelkMainState& state, std::string_view path);

}  // namespace pelk

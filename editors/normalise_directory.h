// The trimming of a typed directory.
#pragma once

#include "config/pelkmain_state.h"

namespace pelk {

// FieldValue loses its leading and trailing blanks and ends in a backslash (an empty or
// all-blank value becomes a single backslash).
void NormaliseDirectory(PelkMainState& state);

}  // namespace pelk

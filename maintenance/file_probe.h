// Whether a file exists for the checker: it can be opened for reading (and is closed again
// at once). Any failure of the open counts as missing.
#pragma once

#include <string_view>

#include "maintenance/checker_state.h"
#include "pc/machine.h"

namespace pelk::maintenance {

bool FileOpensForReading(pc::Machine& machine, std::string_view dosPath);

// Probes state.ProbeName; on failure sets ProbeFound to "N" and the status to "BAD".
// Prints nothing.
void TestFileExists(CheckerState& state);

}  // namespace pelk::maintenance

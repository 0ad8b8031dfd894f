// The checks of the directories the configuration names: the four directory settings and
// each game program's directory and program file.
#pragma once

#include <string_view>

#include "maintenance/checker_state.h"

namespace pelk::maintenance {

// A kind L, M, P or Q value (its 79 data characters): can the directory be entered?
void CheckDirectoryExists(CheckerState& state, std::string_view value, char kind);
// A kind I record's data: does its directory exist, and its program as .BAT, .EXE or .COM?
void CheckGameFiles(CheckerState& state, std::string_view data);
// Does "pelkwork" below the current directory exist?
void CheckWorkDirectory(CheckerState& state);

}  // namespace pelk::maintenance

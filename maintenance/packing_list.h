// The packing-list check: every file the supplied packing list names must be there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "maintenance/checker_state.h"

namespace pelk::maintenance {

// The file a packing-list line names: after its trailing blanks go, a line of four blanks
// and then a non-blank names the rest of the line; any other line names nothing.
std::optional<std::string> PackingListEntry(std::string_view line);

// Reads the packing list and probes each file it names, relative to the current directory.
void CheckPackingList(CheckerState& state);

}  // namespace pelk::maintenance

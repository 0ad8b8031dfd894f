// Writing a small text file of the mail run so that it is never seen half written: the new
// text goes into a file beside it, which then takes its place in one step.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/machine.h"

namespace pelk {

// The name beside path that new contents are built under: its extension replaced by "$$$".
std::string StagingNameOf(std::string_view path);

// Writes the lines (each ended by CR LF) as the whole file at path.
void ReplaceTextFile(pc::Machine& machine, std::string_view path,
                     const std::vector<std::string>& lines);

// Deletes the file when it is there.
void DeleteIfPresent(pc::Machine& machine, std::string_view path);

}  // namespace pelk

// "\PELK\MAILRUN.DAT": the ids of the BBSes of the pending mail run, in its first input
// item (up to the first comma or the end of the first line).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/machine.h"

namespace pelk {

constexpr std::string_view kMailRunFilePath = "\\PELK\\MAILRUN.DAT";

// Reads the first input item (leading blanks skipped; a leading double quote opens a
// quoted item) and closes all files. The file stays: the run rewrites it as each BBS is
// done, so that a run cut short at any moment still lists every BBS not yet done.
std::string ReadMailRunList(pc::Machine& machine);
// True when the id, trimmed and upper-cased, is not empty and occurs in the item.
bool MailRunListNames(std::string_view item, std::string_view id);
// Writes the file again with the ids given, one blank between them, in one step (never
// half written); with no ids left the file is deleted.
void WriteMailRunList(pc::Machine& machine, const std::vector<std::string>& ids);

}  // namespace pelk

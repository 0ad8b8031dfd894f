// WIPEDATA: deletes the mail-run work files from the current directory. It shows nothing and
// reads no key; the first failing file operation ends it with the error.
#pragma once

#include <array>
#include <string_view>

#include "pc/machine.h"

namespace pelk::maintenance {

struct WorkFile {
  std::string_view name;
  int recordLength;
};

// In the order they are deleted.
constexpr std::array<WorkFile, 6> kWorkFiles{{
    {"PELK-HLD.DAT", 1677},
    {"MAILRUN.DAT", 128},
    {"PELK-MES.DAT", 1658},
    {"PELK-OUT.DAT", 1526},
    {"PELK-IN.DAT", 1676},
    {"HOLDING.DAT", 96},
}};
// The scratch text file the cleaner writes and deletes last.
constexpr std::string_view kScratchFile = "TARGET.DAT";

void WipeWorkFiles(pc::Machine& machine);

}  // namespace pelk::maintenance

// SETSCAN's reading of the configuration file: whole records only, by the keep rule, into
// slots numbered from 1 in file order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/config_file.h"
#include "pc/machine.h"

namespace pelk::maintenance {

constexpr std::string_view kCheckedConfigPath = "PELK-CFG.DAT";  // in the current directory

struct LoadedRecords {
  // File length / 80, not rounded: 0 means the file is not set up at all.
  double FileRecordCount = 0;
  std::vector<ConfigRecord> kept;  // slot n is kept[n - 1]

  std::int64_t LoadedCount() const { return static_cast<std::int64_t>(kept.size()); }
  // The kind of a slot; blank for a slot that holds no record.
  char KindOf(std::int64_t slot) const;
  // The record of a slot; an empty (blank) record for a slot that holds none.
  ConfigRecord Slot(std::int64_t slot) const;
};

// Opens the file in the current directory (a missing one is created empty), reads every
// whole record, keeps those the keep rule keeps, then closes all files.
LoadedRecords LoadCheckedRecords(pc::Machine& machine, std::string_view path = kCheckedConfigPath);

}  // namespace pelk::maintenance

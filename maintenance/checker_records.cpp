/*
 * Reads the configuration file once into memory and answers by slot from there, so callers need no
 * open file. Slots count kept records only, so a dropped record shifts the later ones down.
 */
#include "maintenance/checker_records.h"

#include <span>
#include <string>

#include "config/close_all_files.h"

namespace pelk::maintenance {

char LoadedRecords::KindOf(std::int64_t slot) const { return Slot(slot).Kind; }

ConfigRecord LoadedRecords::Slot(std::int64_t slot) const {
  // Slot 0 or one past the end is allowed, so KindOf(1) works when nothing was kept.
  if (slot < 1 || slot > LoadedCount()) return ConfigRecord{};
  return kept[static_cast<std::size_t>(slot - 1)];
}

LoadedRecords LoadCheckedRecords(pc::Machine& machine, std::string_view path) {
  return RunThenCloseAllFiles(machine, [&] {
    pc::RecordFile file(machine.files, path, kConfigRecordLength);
    LoadedRecords loaded;
    // 200 bytes give 2.5, and the loop reads records 1 and 2.
    loaded.FileRecordCount = static_cast<double>(file.Length()) / kConfigRecordLength;
    // A partial last record is never read.
    for (std::int64_t r = 1; r <= loaded.FileRecordCount; ++r) {
      std::string bytes(kConfigRecordLength, '\0');
      file.Read(r, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
      ConfigRecord record = ConfigRecord::FromBytes(bytes);
      if (IsKeptRecord(record)) loaded.kept.push_back(std::move(record));
    }
    return loaded;
  });
}

}  // namespace pelk::maintenance

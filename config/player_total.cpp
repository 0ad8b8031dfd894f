// The total of the player named by SettingValue, from the statistics file.
#include "config/player_total.h"

#include <cstdint>
#include <span>

#include "config/close_all_files.h"
#include "config/name_text.h"
#include "config/stat_record.h"

namespace pelk {

void LookupPlayerTotal(PelkMainState& state) {
  state.PlayerTotal = 0;
  const std::string wanted = UpperCaseLetters(TrimBlanks(state.SettingValue));
  RunThenCloseAllFiles(state.Pc, [&] {
    pc::RecordFile file(state.Pc.files, kStatFilePath, kStatRecordLength);
    // Whole records only: a trailing fragment is never read.
    const auto count = static_cast<std::int64_t>(file.Length() / kStatRecordLength);
    std::string bytes(kStatRecordLength, '\0');
    for (std::int64_t r = 1; r <= count; ++r) {
      file.Read(r, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
      const StatRecord record = StatRecord::FromBytes(bytes);
      if (UpperCaseLetters(TrimBlanks(record.Name)) == wanted) {
        state.PlayerTotal = record.Total;
        return;
      }
    }
  });
}

}  // namespace pelk

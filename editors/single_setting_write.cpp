/*
 * Builds one record and either appends it or writes it over an existing one. The number returned
 * can be passed in again to overwrite the same record next time.
 */
#include "editors/single_setting_write.h"

#include "config/config_file.h"

namespace pelk {

int WriteSingleSetting(PelkMainState& state, char kind, std::string_view data, int recordNumber) {
  ConfigFile file(state.Pc);
  const ConfigRecord record = ConfigRecord::Make(kind, data);
  if (recordNumber == 0) return static_cast<int>(file.Append(record));
  file.Rewrite(recordNumber, record);
  return recordNumber;
}

}  // namespace pelk

/*
 * Finds the full command of a packer or unpacker in the configuration file by its opening
 * characters. Each lookup clears and refills state.InitFlag, so a caller has to read the flag
 * before it looks up another command.
 */
#include "mail/packer_lookup.h"

#include "config/config_file.h"
#include "config/name_text.h"

namespace pelk {

namespace {

constexpr int kCommandPosition = 2;
constexpr int kPackerCommandWidth = 40;
constexpr int kUnpackerCommandWidth = 30;
constexpr int kInitFlagPosition = 36;

}  // namespace

std::string LookupPackerCommand(PelkMainState& state, std::string_view name, char kind) {
  state.InitFlag.clear();
  const bool unpacker = kind == 'U';
  const char recordKind = unpacker ? kind::kUnpacker : kind::kPacker;
  const int width = unpacker ? kUnpackerCommandWidth : kPackerCommandWidth;
  std::string command(name);
  bool found = false;
  ScanConfigFile(state.Pc, [&](std::int64_t, const ConfigRecord& record) {
    // The callback has no way to end the scan, so found makes it pass over later matches.
    if (found || !IsLiveEntry(record, recordKind)) return;
    // Compares only as many characters as name has: "zip" finds a record with "zip -j".
    if (record.Field(kCommandPosition, static_cast<int>(name.size())) != name) return;
    command = TrimBlanks(record.Field(kCommandPosition, width));
    state.InitFlag = record.Field(kInitFlagPosition, 1);
    found = true;
  });
  return command;
}

}  // namespace pelk

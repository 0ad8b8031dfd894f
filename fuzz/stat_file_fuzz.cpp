// STATFILE.DAT, written by the game programs: the total lookup for the players its own
// records name and for one it does not, and the shown form of every name in it.
#include "config/player_total.h"
#include "config/stat_record.h"
#include "fuzz/fuzz_drive.h"

using namespace pelk;

namespace {
constexpr std::size_t kLookedUpPlayers = 8;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::Machine& machine = fuzz::FreshDrive();
  const std::string bytes = fuzz::AsText(data, size);
  fuzz::PlaceFile(std::string("C:") + std::string(kStatFilePath), bytes);
  PelkMainState state(machine);
  std::vector<std::string> players = {"NOBODY AT ALL", ""};
  for (std::size_t at = 0; at + kStatRecordLength <= bytes.size(); at += kStatRecordLength) {
    StatRecord record = StatRecord::FromBytes(std::string_view(bytes).substr(at, kStatRecordLength));
    if (players.size() < kLookedUpPlayers) players.push_back(record.Name);
    std::string name = record.Name;
    ProperName(name);
  }
  for (const std::string& player : players) {
    state.SettingValue = player;
    fuzz::RunReader([&] { LookupPlayerTotal(state); });
    std::string shown = player;
    ProperName(shown);
  }
  return 0;
}

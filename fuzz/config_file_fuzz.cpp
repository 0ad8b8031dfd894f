// The configuration file as a copied PELK-CFG.DAT may hold anything: every list loader and
// every single-setting reader of the configuration program, the mail handler's BBS table
// and packer lookup, FACEWALL's reading and the whole of SETSCAN's check.
#include <algorithm>

#include "config/config_file.h"
#include "config/list_loaders.h"
#include "config/setting_readers.h"
#include "fuzz/fuzz_drive.h"
#include "mail/bbs_table.h"
#include "mail/packer_lookup.h"
#include "maintenance/run_config_check.h"
#include "pictures/gallery_config.h"

using namespace pelk;

namespace {
constexpr int kEntriesLookedUp = 4;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::Machine& machine = fuzz::FreshDrive();
  fuzz::PlaceFile("C:\\PELK\\PELK-CFG.DAT", fuzz::AsText(data, size));
  PelkMainState state(machine);
  for (void (*load)(PelkMainState&) : {LoadLocalBbsList, LoadNationalBbsList, LoadExecList,
                                       LoadKnownPlayerList, LoadFaceList, LoadPackerList,
                                       LoadHomePlayerList, LoadUnpackerList}) {
    state.PickerList.Count = 0;
    fuzz::RunReader([&] { load(state); });
  }
  fuzz::RunReader([&] { LoadCurrentPlayer(state); });
  fuzz::RunReader([&] { LoadSoundSetting(state); });
  fuzz::RunReader([&] { LoadDirectorySettings(state); });
  fuzz::RunReader([&] {
    LoadBbsTable(state);
    // Each lookup reads the whole file again: a few entries show what every one would.
    const int count = std::min(state.PickerList.Count, kEntriesLookedUp);
    for (int line = 1; line <= count; ++line) {
      const BbsTableEntry entry = ParseBbsTableLine(state.PickerList.Lines[line]);
      LookupPackerCommand(state, entry.packer, 'P');
      LookupPackerCommand(state, entry.unpacker, 'U');
    }
    LookupPackerCommand(state, "", 'P');
  });
  fuzz::RunReader([&] { pictures::ReadGalleryConfig(machine); });
  machine.keyboard.UseScript("{ENTER}");
  fuzz::RunReader([&] { maintenance::RunConfigCheck(machine); });
  return 0;
}

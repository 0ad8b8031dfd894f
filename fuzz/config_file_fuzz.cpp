// The configuration file as a copied PELK-CFG.DAT may hold anything: every list loader and
// every single-setting reader of the configuration program, and the record scan that
// FACEWALL and SETSCAN share.
#include "config/config_file.h"
#include "config/list_loaders.h"
#include "config/setting_readers.h"
#include "fuzz/fuzz_drive.h"

using namespace pelk;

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
    ScanConfigFile(machine, [](std::int64_t, const ConfigRecord& record) { (void)IsKeptRecord(record); });
  });
  return 0;
}

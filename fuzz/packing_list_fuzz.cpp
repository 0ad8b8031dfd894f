// SETSCAN's packing list, PACKLIST.DOC: every file it names probed, with a few of the
// package's files present and the rest missing.
#include "fuzz/fuzz_drive.h"
#include "maintenance/packing_list.h"
#include "maintenance/packing_list_file.h"

using namespace pelk;
using namespace pelk::maintenance;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::Machine& machine = fuzz::FreshDrive();
  fuzz::PlaceFile(std::string("C:") + std::string(kPackingListPath), fuzz::AsText(data, size));
  fuzz::PlaceFile("C:\\PELK\\PELK-CFG.DAT", "");
  fuzz::PlaceFile("C:\\PELK\\NPH.FCE", "x");
  CheckerState state(machine);
  fuzz::RunReader([&] { CheckPackingList(state); });
  return 0;
}

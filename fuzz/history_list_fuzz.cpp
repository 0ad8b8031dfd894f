// HISTORY.DAT and the .HST files it names, written by the game programs. The input holds
// HISTORY.DAT first and then the history files, each for the history record of its place
// (the second file for record 1, and so on) when that record names a DOS file name.
#include "fuzz/fuzz_drive.h"
#include "mail/dos_name.h"
#include "mail/message_readers.h"
#include "config/name_text.h"

using namespace pelk;

namespace {
constexpr std::size_t kHistoryRecordLength = 10, kHistoryNameLength = 8;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::Machine& machine = fuzz::FreshDrive();
  const std::vector<std::string> files = fuzz::SplitFiles(data, size);
  const std::string& histories = files[0];
  fuzz::PlaceFile(std::string("C:") + std::string(kHistoryListPath), histories);
  for (std::size_t k = 1; k < files.size(); ++k) {
    const std::size_t at = (k - 1) * kHistoryRecordLength;
    if (at + kHistoryNameLength > histories.size()) break;
    const std::string name = TrimTrailingBlanks(histories.substr(at, kHistoryNameLength));
    if (IsDosFileName(name)) fuzz::PlaceFile("C:\\PELK\\" + name + ".HST", files[k]);
  }
  PelkMainState state(machine);
  fuzz::RunReader([&] { LoadHistoryList(state); });
  fuzz::RunReader([&] { LoadHistoryList(state); });  // again, over the files it created
  return 0;
}

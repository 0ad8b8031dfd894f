#include "maintenance/wipe_work_files.h"

namespace pelk::maintenance {

namespace {
constexpr std::string_view kScratchLine = "HELLO";

// Every file is closed and on disk before the deletion.
void CloseAndDelete(pc::Machine& machine, std::string_view name) {
  machine.files.CloseAllFiles();
  machine.files.DeleteFiles(name);
}
}  // namespace

void WipeWorkFiles(pc::Machine& machine) {
  // Opening creates a missing file, so the deletion that follows cannot miss it.
  for (const WorkFile& file : kWorkFiles) {
    pc::RecordFile opened(machine.files, file.name, file.recordLength);
    CloseAndDelete(machine, file.name);
  }
  pc::TextOutput scratch(machine.files, kScratchFile);
  scratch.WriteLine(kScratchLine);
  CloseAndDelete(machine, kScratchFile);
}

}  // namespace pelk::maintenance

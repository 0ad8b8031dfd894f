#include "maintenance/wipe_work_files.h"

namespace pelk::maintenance {

namespace {
constexpr std::string_view kScratchLine = "HELLO";

// Every file is closed and on disk before the deletion.
void CloseAndDelete(pc::Machine& machine, std::string_view name) {
  machine.files.CloseAllFiles();
  machine.files.DeleteFiles(name);
}

// A missing work file is as good as deleted; anything else under its name is opened and
// deleted, and fails there if it must.
bool IsThere(pc::Machine& machine, std::string_view name) {
  try {
    machine.files.ResolveExisting(name);
    return true;
  } catch (const pc::DosError& error) {
    if (error.Code() == pc::ErrorCode::FileNotFound) return false;
    throw;
  }
}
}  // namespace

void WipeWorkFiles(pc::Machine& machine) {
  // Nothing is created for a missing file, so a folder without work files is left as it
  // was, even one where nothing may be created.
  for (const WorkFile& file : kWorkFiles) {
    if (!IsThere(machine, file.name)) continue;
    pc::RecordFile opened(machine.files, file.name, file.recordLength);
    CloseAndDelete(machine, file.name);
  }
  pc::TextOutput scratch(machine.files, kScratchFile);
  scratch.WriteLine(kScratchLine);
  CloseAndDelete(machine, kScratchFile);
}

}  // namespace pelk::maintenance

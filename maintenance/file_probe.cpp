/*
 * Answers by trying to open the file; a DosError becomes false.
 */
#include "maintenance/file_probe.h"

namespace pelk::maintenance {

bool FileOpensForReading(pc::Machine& machine, std::string_view dosPath) {
  try {
    pc::BinaryFile file(machine.files, dosPath, pc::BinaryFile::Mode::Read);
    file.Close();
    return true;
  } catch (const pc::DosError&) {
    return false;
  }
}

void TestFileExists(CheckerState& state) {
  // Success leaves ProbeFound alone, so the caller sets it to "Y" beforehand.
  if (FileOpensForReading(state.machine, state.ProbeName)) return;
  state.ProbeFound = kProbeNo;
  state.MarkBad();
}

}  // namespace pelk::maintenance

// wipedata: deletes the mail-run work files of the current directory.
#include "maintenance/wipe_work_files.h"
#include "pc/run_program.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, "WIPEDATA", pc::ProgramScreen::None,
                        [](pc::Machine& machine) { pelk::maintenance::WipeWorkFiles(machine); });
}

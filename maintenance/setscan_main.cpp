// setscan: checks the configuration and the installation in the current directory.
#include "maintenance/run_config_check.h"
#include "pc/run_program.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, "SETSCAN", pc::ProgramScreen::Text,
                        [](pc::Machine& machine) { pelk::maintenance::RunConfigCheck(machine); });
}

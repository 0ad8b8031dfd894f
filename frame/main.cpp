// pelkmain: the configuration program. Its command line is the ring position, "y,x".
#include "frame/start_up.h"
#include "mail/packer_commands/in_process_packers.h"
#include "pc/run_program.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, "PELKMAIN", pc::ProgramScreen::Graphics,
                        [](pc::Machine& machine) {
                          // The mail run's packer commands run inside this program.
                          pelk::packer::UseInProcessPackers(machine);
                          pelk::RunConfigurationProgram(machine);
                        });
}

// credroll: the credits screen. Its command line is the ring position, "y,x".
#include "pc/run_program.h"
#include "pictures/credits_screen.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, "CREDROLL", pc::ProgramScreen::Graphics, [](pc::Machine& machine) {
    pelk::pictures::CreditsMain(machine, machine.commandTail);
  });
}

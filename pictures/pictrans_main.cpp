// pictrans: converts NAME.BMP (a 96x100 16-colour picture) into the face picture NAME.FCE.
#include "pc/run_program.h"
#include "pictures/picture_converter.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, "PICTRANS", pc::ProgramScreen::Graphics, [](pc::Machine& machine) {
    if (const int status = pelk::pictures::RunPictureConverter(machine, machine.commandTail)) throw pc::ProgramEnd(status);
  });
}

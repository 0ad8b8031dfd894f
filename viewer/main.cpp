// PAGEVU: shows the text files a wildcard names, page by page, with search and printing.
#include "pc/run_program.h"
#include "viewer/text_viewer.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, "PAGEVU", pc::ProgramScreen::Text, [](pc::Machine& machine) {
    pelk::viewer::StartTextViewer(machine, machine.commandTail);
  });
}

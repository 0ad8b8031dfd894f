// The configuration program: start-up, the main menu, and the end.
#pragma once

#include "pc/machine.h"

namespace pelk {

// Reads the ring position from the command line (ending at once, drawing nothing, when it
// is empty or holds no comma), switches to graphics, draws the backdrop and keeps its clean
// copy on page 1, runs the main menu, and closes all files when the user leaves it.
void RunConfigurationProgram(pc::Machine& machine);

}  // namespace pelk

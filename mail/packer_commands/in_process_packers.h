// The package's qpack and qunpack run inside the program that calls them: a command line the
// machine's interpreter runs that finds the very qpack or qunpack of a program folder runs
// that code in-process, with the folder and output a started one would have had, instead
// of starting it (one process start fewer for every packet packed or unpacked).
#pragma once

#include "pc/machine.h"

namespace pelk::packer {

void UseInProcessPackers(pc::Machine& machine);

}  // namespace pelk::packer

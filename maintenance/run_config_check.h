// SETSCAN: checks the configuration file of the current directory against the disk, lists
// every problem with its severity, prints the verdict and waits for RETURN.
#pragma once

#include "pc/machine.h"

namespace pelk::maintenance {

void RunConfigCheck(pc::Machine& machine);

}  // namespace pelk::maintenance

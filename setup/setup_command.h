// The command pelk-setup [--sample] DIR.
#pragma once

#include <ostream>

namespace pelk {

// Parses the arguments, lays out the drive and tells what it made and kept. Returns the
// exit status: 0 done, 1 a failure, 2 a wrong command line.
int RunSetupCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace pelk

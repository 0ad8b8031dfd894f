// The frame of every program's main(): a machine made from the environment, the body run on
// it, and one way out.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "pc/machine.h"

namespace pc {

// The arguments joined with blanks, as the DOS command tail.
std::string JoinCommandTail(int argc, char** argv);

// Reads the settings, picks the backend (MakeBackend), builds the machine with the command
// tail and runs body on it. Catches ProgramEnd (its status and message), DosError (a message
// naming the error on standard error, status 1) and any other exception (status 1); closes
// all files and writes the snapshot and text dump however the program ends. Returns the
// exit status for main().
int RunProgram(int argc, char** argv, std::string_view programName, ProgramScreen screen,
               const std::function<void(Machine&)>& body);

}  // namespace pc

// Running Debian's zip and unzip for the package's packer and unpacker commands: straight
// from an argument list (never through a shell), their messages on standard output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelk::packer {

// Runs argv[0] (looked up along PATH) with the arguments given, its standard error joined
// to standard output, and returns its exit status; 127 when it cannot be started, after
// a message.
int RunArchiveTool(const std::vector<std::string>& argv);

// True when arg is "-" followed by the letter, in either case.
bool IsOption(std::string_view arg, char letter);

// A path that begins with "-" made harmless as an argument ("./-x").
std::string AsOperand(std::string_view path);

// Prints one line on standard output and flushes it, so that it stands before the
// messages of a tool run after it.
void Say(std::string_view programName, std::string_view message);

}  // namespace pelk::packer

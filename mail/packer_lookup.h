// The packer and unpacker commands of the configuration file (kinds N and S).
#pragma once

#include <string>
#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

// kind 'U' searches the unpackers, 'P' the packers. The first live record whose command
// begins with name (exactly) gives its whole command (40 characters for a packer, 30 for
// an unpacker) trimmed at both ends, and InitFlag its data position 36; with no such
// record the result is name itself and InitFlag is empty.
std::string LookupPackerCommand(PelkMainState& state, std::string_view name, char kind);

}  // namespace pelk

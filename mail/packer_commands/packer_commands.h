// The package's packer and unpacker commands over ZIP packets. Each runs in a context: as a
// program, the current folder and the standard streams; inside another program, the folder
// and output that program gives it.
#pragma once

#include <string>
#include <vector>

#include "mail/packer_commands/command_context.h"

namespace pelk::packer {

// qpack -A PACKET FILE...: adds the files by their bare names to the packet, creating it
// (a packet of 0 bytes counts as none). 0 only when the packet was written.
int RunQpack(const std::vector<std::string>& args, const CommandContext& context = {});
// qunpack -E PACKET: extracts every file of the packet into the context's folder,
// overwriting. A missing or empty packet extracts nothing and succeeds; a damaged one
// fails with a message.
int RunQunpack(const std::vector<std::string>& args, const CommandContext& context = {});

}  // namespace pelk::packer

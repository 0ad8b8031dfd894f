// The package's packer and unpacker commands over ZIP packets.
#pragma once

#include <string>
#include <vector>

namespace pelk::packer {

// qpack -A PACKET FILE...: adds the files by their bare names to the packet, creating it
// (a packet of 0 bytes counts as none). 0 only when the packet was written.
int RunQpack(const std::vector<std::string>& args);
// qunpack -E PACKET: extracts every file of the packet into the current folder,
// overwriting. A missing or empty packet extracts nothing and succeeds; a damaged one
// fails with a message.
int RunQunpack(const std::vector<std::string>& args);

}  // namespace pelk::packer

// Unpacking and repacking a BBS's .REP reply packet through the configured unpacker and
// packer, run by the command interpreter in the work directory with their output in the
// scratch file. The exit status is examined. The packet itself is never changed here: the
// new packet is built under a name of its own beside it (a copy of the packet to which the
// packer adds the reply messages file, so that every other member stays), and the caller
// puts it in the packet's place once it is complete.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/pelkmain_state.h"

namespace pelk {

// A DOS command tail holds 127 bytes with its closing carriage return: a longer line
// cannot be started whole, and is refused rather than run cut short.
constexpr std::size_t kMaxCommandLine = 126;

// The outcome of one step: ok, or why not.
struct PacketStep {
  bool ok = true;
  std::string reason;   // what failed, for the listing
  std::string output;   // the last line the program wrote, if any
};

// UploadDir id ".REP"; an upload directory that is not absolute is taken from the current
// directory, so that the packet is the same file inside and outside the work directory.
std::string ReplyPacketPath(PelkMainState& state, std::string_view id);

std::string BuildUnpackCommandLine(std::string_view command, std::string_view packet);
std::string BuildPackCommandLine(std::string_view command, std::string_view packet,
                                 std::string_view workDirectory, std::string_view id);

// The two command lines of one BBS, built before anything is run.
struct PacketCommands {
  std::string id;
  std::string packet;
  std::string staging;            // the new packet until it takes the packet's place
  std::string unpackLine;         // over the packet
  std::string packLine;           // into the staging name
  bool leaveEmptyPacket = false;  // the unpacker's Init flag is "Y"
  PacketStep check;               // not ok when a line is too long
};
// Looks up the unpacker, then the packer (InitFlag ends as the packer lookup set it).
// Throws DosError when the upload directory is no DOS path.
PacketCommands PreparePacketCommands(PelkMainState& state, std::string_view id,
                                     std::string_view unpacker, std::string_view packer);

// Before any command runs: the upload directory must be an existing folder that can be
// written, and the packet, when there is one, a regular file. The staging name is made there: a copy of the packet, an empty file when there
// is no packet and the Init flag is "Y", else nothing (the packer makes it).
PacketStep PrepareNewPacket(PelkMainState& state, const PacketCommands& commands);

// Empties the work directory and runs the unpacker over the packet; on failure the work
// directory is emptied again.
PacketStep UnpackReplyPacket(PelkMainState& state, const PacketCommands& commands);

// Runs the packer over the BBS's reply messages file into the staging name; a failure, or
// no packet written, is a failed step. Without a reply messages file there is nothing to
// pack: the packer is not run and packed stays false. The work directory is emptied
// either way.
PacketStep RepackReplyPacket(PelkMainState& state, const PacketCommands& commands,
                             bool& packed);

// Removes the staging name and the scratch file when they are there.
void DiscardNewPacket(pc::Machine& machine, const PacketCommands& commands);

// Deletes every file of the work directory, whatever its name (not its subfolders);
// nothing when it is missing.
void ClearWorkDirectory(pc::Machine& machine);

}  // namespace pelk

// Unpacking and repacking a BBS's .REP reply packet through the configured unpacker and
// packer, run by the command interpreter in the work directory with their output in the
// scratch file. The exit status is examined; a failing step leaves the packet as it was.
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

// The packet's bytes before the run, to put it back when a step fails.
struct PacketSnapshot {
  bool existed = false;
  std::vector<std::uint8_t> bytes;
};
PacketSnapshot TakePacketSnapshot(pc::Machine& machine, std::string_view packet);
void RestorePacket(pc::Machine& machine, std::string_view packet, const PacketSnapshot& saved);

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
  std::string unpackLine;
  std::string packLine;
  bool leaveEmptyPacket = false;  // the unpacker's Init flag is "Y"
  PacketStep check;               // not ok when a line is too long
};
// Looks up the unpacker, then the packer (InitFlag ends as the packer lookup set it).
PacketCommands PreparePacketCommands(PelkMainState& state, std::string_view id,
                                     std::string_view unpacker, std::string_view packer);

// Runs the unpacker. On success the packet is deleted (or left empty when the Init flag
// is "Y"); on failure the work directory is emptied and the packet put back as it was.
PacketStep UnpackReplyPacket(PelkMainState& state, const PacketCommands& commands,
                             const PacketSnapshot& saved);
// Runs the packer over the BBS's reply messages file; a failure, or no packet written,
// puts the packet back as it was. Without a reply messages file there is nothing to pack:
// the packer is not run and the packet is put back as it was. The work directory is
// emptied either way.
PacketStep RepackReplyPacket(PelkMainState& state, const PacketCommands& commands,
                             const PacketSnapshot& saved);

// Deletes every file of the work directory (not its subfolders); nothing when it is missing.
void ClearWorkDirectory(pc::Machine& machine);

}  // namespace pelk

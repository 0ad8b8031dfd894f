// qpack: adds files to a ZIP packet, itself or, for what it does not take in hand, through zip.
#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "mail/packer_commands/archive_tool.h"
#include "mail/packer_commands/packer_commands.h"
#include "mail/packer_commands/zip_update.h"
#include "pc/private_folder.h"

namespace pelk::packer {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kName = "qpack";
constexpr int kUsageStatus = 2;
constexpr int kFailedStatus = 1;
// A file to add that cannot be read fails as zip reports it.
constexpr int kUnreadableFileStatus = 18;

// The packet's bytes; a packet that is there but cannot be opened or read fails the command
// rather than be taken as none, which would lose its members.
std::string ReadPacket(const fs::path& packet, bool existed) {
  if (!existed) return "";
  std::optional<std::string> bytes = ReadWholeFile(packet);
  if (!bytes) throw std::system_error(errno, std::generic_category(), "cannot read the packet");
  return std::move(*bytes);
}

// Writes the packet itself: the new one is made in the scratch folder and renamed over it.
// LeftToZip when the packet or a file is one for zip.
PacketUpdate UpdateInHand(const std::vector<std::string>& args, const CommandContext& context,
                          const fs::path& packet, bool existed, const fs::path& scratch) {
  std::vector<fs::path> files;
  for (std::size_t i = 2; i < args.size(); ++i) files.push_back(context.Resolve(args[i]));
  const fs::path made = scratch / "packet";
  PacketUpdate update = WritePacketWithFiles(ReadPacket(packet, existed), files, made);
  if (update.result != PacketUpdate::Written) return update;
  std::error_code error;
  if (existed) fs::permissions(made, fs::status(packet, error).permissions(), error);
  if (std::rename(made.c_str(), packet.c_str()) != 0)
    return {PacketUpdate::WriteFailed, std::generic_category().message(errno)};
  return update;
}

// Adds the files through zip, its temporary packet in the scratch folder; returns zip's status.
int AddThroughZip(const std::vector<std::string>& args, const CommandContext& context,
                  const fs::path& scratch) {
  // -j bare names, -q quiet, -X no host attributes, -nw names taken literally, -MM every
  // file must be there and readable, -b the temporary packet in the scratch folder. zip
  // runs in the command's folder, so the names go to it as they were given.
  std::vector<std::string> zip = {"zip", "-j", "-q", "-X", "-nw", "-MM",
                                  "-b", scratch.string(), AsOperand(args[1])};
  for (std::size_t i = 2; i < args.size(); ++i) zip.push_back(AsOperand(args[i]));
  return RunArchiveTool(zip, context);
}

// The file a packet's path leads to through links: zip writes the packet there and keeps
// the links, and so does the packer. A loop of links is left as it stands.
fs::path ThroughLinks(fs::path path) {
  constexpr int kMostLinks = 40;
  std::error_code error;
  for (int links = 0; links < kMostLinks && fs::is_symlink(path, error); ++links) {
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

int AddToPacket(const std::vector<std::string>& args, const CommandContext& context) {
  const fs::path packet = ThroughLinks(context.Resolve(args[1]));
  const std::string notWritten =
      "packet " + fs::path(args[1]).filename().string() + " not written";
  std::error_code error;
  const bool existed = fs::exists(fs::symlink_status(packet, error));
  // zip cannot add to a file of 0 bytes: such a packet is taken as none.
  const bool wasEmpty = fs::is_regular_file(packet, error) && fs::file_size(packet, error) == 0;

  int status = kFailedStatus;
  std::string reason;
  {
    // The new packet is written in a private folder beside the packet: a packer that fails
    // or is killed mid-write leaves its partial file there, and the packet itself changes
    // only when a complete one is renamed over it.
    pc::PrivateFolder scratch(packet.parent_path(), ".qpack-");
    if (scratch.Path().empty()) {
      Say(context, kName, notWritten + " (" + std::generic_category().message(errno) + ")");
      return kFailedStatus;
    }
    if (wasEmpty) fs::remove(packet, error);
    try {
      const PacketUpdate update =
          UpdateInHand(args, context, packet, existed && !wasEmpty, scratch.Path());
      if (update.result == PacketUpdate::Written) return 0;
      if (update.result == PacketUpdate::LeftToZip) {
        status = AddThroughZip(args, context, scratch.Path());
        if (status == 0 && fs::is_regular_file(packet, error)) return 0;
        reason = "zip status " + std::to_string(status);
      } else {
        if (update.result == PacketUpdate::FileUnreadable) status = kUnreadableFileStatus;
        reason = update.reason;
      }
    } catch (const std::exception& failure) {
      reason = failure.what();
    }
  }
  // zip tries a new packet's name by creating it before it writes: a failed run must not
  // leave that behind as a packet.
  if (!existed || wasEmpty) fs::remove(packet, error);
  if (wasEmpty) std::ofstream{packet};
  Say(context, kName, notWritten + " (" + reason + ")");
  return status != 0 ? status : kFailedStatus;
}

}  // namespace

int RunQpack(const std::vector<std::string>& args, const CommandContext& context) {
  return RunReportingFailure(context, kName, "packet not written", [&] {
    if (args.size() < 3 || !IsOption(args[0], 'A')) {
      Say(context, kName, "usage: qpack -A PACKET FILE...");
      return kUsageStatus;
    }
    return AddToPacket(args, context);
  });
}

}  // namespace pelk::packer

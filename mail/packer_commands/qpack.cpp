// qpack: adds files to a ZIP packet through zip.
#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "mail/packer_commands/archive_tool.h"
#include "mail/packer_commands/packer_commands.h"

namespace pelk::packer {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kName = "qpack";
constexpr int kUsageStatus = 2;
constexpr int kFailedStatus = 1;

int AddToPacket(const std::vector<std::string>& args, const CommandContext& context) {
  const fs::path packet = context.Resolve(args[1]);
  const std::string notWritten = "packet " + packet.filename().string() + " not written";
  std::error_code error;
  const bool existed = fs::exists(fs::symlink_status(packet, error));
  // zip cannot add to a file of 0 bytes: such a packet is taken as none.
  const bool wasEmpty = fs::is_regular_file(packet, error) && fs::file_size(packet, error) == 0;

  int status = kFailedStatus;
  std::string reason;
  {
    // zip's temporary packet goes into a private folder beside the packet: a zip that fails
    // or is killed mid-write leaves its partial file there, and the packet itself changes
    // only when zip renames a complete one over it.
    PrivateFolder scratch(packet.parent_path(), ".qpack-");
    if (scratch.Path().empty()) {
      Say(context, kName, notWritten + " (" + std::generic_category().message(errno) + ")");
      return kFailedStatus;
    }
    if (wasEmpty) fs::remove(packet, error);
    try {
      // -j bare names, -q quiet, -X no host attributes, -nw names taken literally, -MM every
      // file must be there and readable, -b the temporary packet in the scratch folder. zip
      // runs in the command's folder, so the names go to it as they were given.
      std::vector<std::string> zip = {"zip", "-j", "-q", "-X", "-nw", "-MM",
                                      "-b", scratch.Path().string(), AsOperand(args[1])};
      for (std::size_t i = 2; i < args.size(); ++i) zip.push_back(AsOperand(args[i]));
      status = RunArchiveTool(zip, context);
      if (status == 0 && fs::is_regular_file(packet, error)) return 0;
      reason = "zip status " + std::to_string(status);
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

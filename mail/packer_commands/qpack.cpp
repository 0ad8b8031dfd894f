// qpack: adds files to a ZIP packet through zip.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "mail/packer_commands/archive_tool.h"
#include "mail/packer_commands/packer_commands.h"

namespace pelk::packer {

namespace {

constexpr std::string_view kName = "qpack";
constexpr int kUsageStatus = 2;

}  // namespace

int RunQpack(const std::vector<std::string>& args) {
  if (args.size() < 3 || !IsOption(args[0], 'A')) {
    Say(kName, "usage: qpack -A PACKET FILE...");
    return kUsageStatus;
  }
  const std::filesystem::path packet = args[1];
  std::error_code error;
  // zip cannot add to a file of 0 bytes: such a packet is taken as none.
  const bool wasEmpty = std::filesystem::is_regular_file(packet, error) &&
                        std::filesystem::file_size(packet, error) == 0;
  if (wasEmpty) std::filesystem::remove(packet, error);

  // -j bare names, -q quiet, -X no host attributes, -nw names taken literally, -MM every
  // file must be there and readable.
  std::vector<std::string> zip = {"zip", "-j", "-q", "-X", "-nw", "-MM", AsOperand(args[1])};
  for (std::size_t i = 2; i < args.size(); ++i) zip.push_back(AsOperand(args[i]));
  const int status = RunArchiveTool(zip);
  if (status == 0 && std::filesystem::is_regular_file(packet, error)) return 0;

  if (wasEmpty && !std::filesystem::exists(packet, error)) std::ofstream{packet};
  Say(kName, "packet " + std::filesystem::path(args[1]).filename().string() + " not written (zip status " + std::to_string(status) + ")");
  return status != 0 ? status : 1;
}

}  // namespace pelk::packer

// qunpack: extracts a ZIP packet into the current folder through unzip.
#include <filesystem>
#include <system_error>

#include "mail/packer_commands/archive_tool.h"
#include "mail/packer_commands/packer_commands.h"

namespace pelk::packer {

namespace {

constexpr std::string_view kName = "qunpack";
constexpr int kUsageStatus = 2;
// unzip's status 1: warnings only (an archive with no entries, say); the work was done.
constexpr int kUnzipWarnings = 1;

}  // namespace

int RunQunpack(const std::vector<std::string>& args) {
  if (args.size() != 2 || !IsOption(args[0], 'E')) {
    Say(kName, "usage: qunpack -E PACKET");
    return kUsageStatus;
  }
  const std::filesystem::path packet = args[1];
  std::error_code error;
  if (!std::filesystem::exists(packet, error)) return 0;
  if (std::filesystem::is_regular_file(packet, error) &&
      std::filesystem::file_size(packet, error) == 0) {
    return 0;
  }
  // -o overwrite, -j into this folder whatever the names' folders, -qq quiet.
  const int status = RunArchiveTool({"unzip", "-o", "-j", "-qq", AsOperand(args[1]), "-d", "."});
  if (status == 0 || status == kUnzipWarnings) return 0;
  // The bare name: the caller's listing has room for one line.
  Say(kName, "damaged or not a ZIP packet (unzip status " + std::to_string(status) + "): " +
                 std::filesystem::path(args[1]).filename().string());
  return status;
}

}  // namespace pelk::packer

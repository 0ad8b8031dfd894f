// qunpack: extracts a ZIP packet into the current folder, itself or, for what it does not
// take in hand, through unzip.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "mail/packer_commands/archive_tool.h"
#include "mail/packer_commands/packer_commands.h"
#include "mail/packer_commands/zip_extraction.h"
#include "mail/packer_commands/zip_members.h"
#include "pc/private_folder.h"

namespace pelk::packer {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kName = "qunpack";
constexpr int kUsageStatus = 2;
constexpr int kRefusedStatus = 3;  // the packet holds what is not a plain file
constexpr int kFolderStatus = 4;   // the current folder could not take the files
// unzip's status 1: warnings only (an archive with no entries, say); the work was done.
constexpr int kUnzipWarnings = 1;
// Extracted files are data: read and write as the umask allows, never executable.
constexpr mode_t kDataPermissions = 0666;

// A name made fit for a one-line message.
std::string Printable(std::string_view name) {
  std::string text(name);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return text;
}

// Moves the extracted files into the command's folder, each as a plain file that is not
// executable; a link or other entry among them refuses the lot.
int MoveExtractedFiles(const CommandContext& context, const fs::path& staging,
                       const std::string& packetName) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(staging, error), end; !error && it != end; it.increment(error)) {
    struct stat info;
    if (lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      Say(context, kName,
          "member " + Printable(it->path().filename().string()) + " of " + packetName +
              " is not a regular file: nothing extracted");
      return kRefusedStatus;
    }
    if (chmod(it->path().c_str(), info.st_mode & kDataPermissions) != 0) {
      Say(context, kName,
          "cannot set the permissions of " + Printable(it->path().filename().string()));
      return kFolderStatus;
    }
    files.push_back(it->path());
  }
  if (error) {
    Say(context, kName, "cannot read the extracted files: " + error.message());
    return kFolderStatus;
  }
  for (const fs::path& file : files) {
    // rename replaces an entry of that name, a link included, without following it.
    if (std::rename(file.c_str(), context.Resolve(file.filename()).c_str()) != 0) {
      Say(context, kName,
          "cannot put " + Printable(file.filename().string()) +
              " into the current folder: " + std::generic_category().message(errno));
      return kFolderStatus;
    }
  }
  return 0;
}

int ExtractPacket(const std::vector<std::string>& args, const CommandContext& context) {
  const fs::path packet = context.Resolve(args[1]);
  // The bare name: the caller's listing has room for one line.
  const std::string packetName = Printable(packet.filename().string());
  std::error_code error;
  if (!fs::exists(packet, error)) return 0;
  if (fs::is_regular_file(packet, error) && fs::file_size(packet, error) == 0) return 0;

  // Links, folders and devices are refused before anything is extracted: a link could
  // lead a later member's write out of the folder, and the packet stays as it is.
  // A packet that cannot be read or holds no directory is left to unzip, which judges it.
  const std::optional<std::string> bytes = ReadWholeFile(packet);
  const std::optional<ZipDirectory> directory = bytes ? ReadZipDirectory(*bytes) : std::nullopt;
  if (directory) {
    for (const ZipEntry& entry : directory->entries) {
      const MemberKind kind = KindOfMember(entry);
      if (kind == MemberKind::RegularFile) continue;
      Say(context, kName,
          "member " + Printable(entry.name) + " of " + packetName + " is not a regular file (" +
              DescribeMemberKind(kind) + "): nothing extracted");
      return kRefusedStatus;
    }
  }

  // The files are extracted into a private folder first, so that what is written can be
  // judged before anything reaches the current folder.
  pc::PrivateFolder staging(context.folder, ".qunpack-");
  const std::string cannotExtract = "cannot extract into the current folder: ";
  if (staging.Path().empty()) {
    Say(context, kName, cannotExtract + std::generic_category().message(errno));
    return kFolderStatus;
  }
  if (directory) {
    std::string failure;
    switch (ExtractMembers(*bytes, *directory, staging.Path(), failure)) {
      case Extraction::Done: return MoveExtractedFiles(context, staging.Path(), packetName);
      case Extraction::WriteFailed: Say(context, kName, cannotExtract + failure); return kFolderStatus;
      case Extraction::LeftToUnzip: break;
    }
  }
  // -o overwrite, -j into one folder whatever the names' folders, -qq quiet. unzip runs in
  // the command's folder, so the packet goes to it as it was given.
  const int status = RunArchiveTool(
      {"unzip", "-o", "-j", "-qq", AsOperand(args[1]), "-d", staging.Path().string()}, context);
  if (status != 0 && status != kUnzipWarnings) {
    Say(context, kName,
        "damaged or not a ZIP packet (unzip status " + std::to_string(status) + "): " +
            packetName);
    return status;
  }
  return MoveExtractedFiles(context, staging.Path(), packetName);
}

}  // namespace

int RunQunpack(const std::vector<std::string>& args, const CommandContext& context) {
  // What throws midway leaves the files moved so far, as a failed move does; the private
  // folder goes with the rest.
  return RunReportingFailure(context, kName, "extraction stopped", [&] {
    if (args.size() != 2 || !IsOption(args[0], 'E')) {
      Say(context, kName, "usage: qunpack -E PACKET");
      return kUsageStatus;
    }
    return ExtractPacket(args, context);
  });
}

}  // namespace pelk::packer

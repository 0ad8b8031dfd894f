// pelk-setup: the command line, the layout and its report.
#include "setup/setup_command.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pc/error.h"
#include "mail/sample_mail_run.h"
#include "setup/drive_layout.h"
#include "setup/starter_setup.h"

namespace pelk {

namespace {

// Turns the command line into one call of LayOutDrive and its outcome into messages and an exit
// status. ParseArguments settles everything that needs no disk, so a wrong command line or a plea
// for help ends before any folder is touched.
constexpr std::string_view kUsage =
    "usage: pelk-setup [--sample] DIR\n"
    "Lays out the drive folder DIR: PELK/ with its work folder, the folders of the starter\n"
    "configuration and the supplied files. --sample adds sample players, BBS entries and\n"
    "totals. A file that is already there is never overwritten.\n";

struct SetupArguments {
  std::filesystem::path driveFolder;
  bool sample = false;
  bool help = false;
};

// Gives nullopt for a wrong command line. Options may stand before or after the folder.
std::optional<SetupArguments> ParseArguments(int argc, char** argv) {
  SetupArguments arguments;
  bool haveFolder = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--sample") {
      arguments.sample = true;
    } else if (argument == "--help" || argument == "-h") {
      // Help does not end the loop: "--help --bogus" is still refused with status 2.
      arguments.help = true;
    } else if (argument.starts_with("-") || haveFolder) {
      // Reached by an unknown option or a second folder, so a folder whose name starts with "-"
      // needs a path such as "./-x".
      return std::nullopt;
    } else {
      arguments.driveFolder = argument;
      haveFolder = true;
    }
  }
  if (!haveFolder && !arguments.help) return std::nullopt;
  return arguments;
}

}  // namespace

int RunSetupCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const std::optional<SetupArguments> arguments = ParseArguments(argc, argv);
  if (!arguments) {
    err << kUsage;
    return 2;
  }
  if (arguments->help) {
    out << kUsage;
    return 0;
  }
  try {
    // The lists are printed only once the whole layout has returned; if it throws, no "made" or
    // "kept" line appears.
    const DriveLayoutReport report = LayOutDrive(arguments->driveFolder, arguments->sample);
    for (const std::string& path : report.made) out << "made " << path << '\n';
    for (const std::string& path : report.kept) out << "kept " << path << " (already there)\n";
    if (report.sampleLeftOut)
      out << "sample left out: its totals and held mail run go only with its own "
             "configuration, and the drive keeps the configuration it has\n";
    out << "Drive ready: start the programs in " << report.pelkFolder
        << ", or elsewhere with PELK_DRIVE_C=" << report.drive << '\n';
    // Kept files and a left-out sample still count as success.
    return 0;
  } catch (const SampleMailRunError& error) {
    // This handler is tried before the general one, so that a packing failure also tells where the
    // packer was looked for.
    err << "pelk-setup: " << error.what() << "\n"
        << "pelk-setup: the sample is packed with the package's packer " << kPackerName
        << ", looked for beside pelk-setup and along PATH\n";
  } catch (const std::exception& error) {  // pc::DosError, filesystem_error and the like
    err << "pelk-setup: " << error.what() << '\n';
  }
  // Both handlers fall through to here.
  return 1;
}

}  // namespace pelk

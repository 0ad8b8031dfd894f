#include "maintenance/directory_probe.h"

#include <cctype>
#include <optional>
#include <string>

namespace pelk::maintenance {

namespace {

bool CountsAsNotFound(pc::ErrorCode code) {
  return code == pc::ErrorCode::PathNotFound || code == pc::ErrorCode::DiskNotReady ||
         code == pc::ErrorCode::BadFileName;
}

// The drive letter a path names, if any.
std::optional<char> NamedDrive(std::string_view dosPath) {
  if (dosPath.size() < 2 || dosPath[1] != ':') return std::nullopt;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0])));
}

// The current directory of a drive, when the drive exists.
std::optional<std::string> SavedDirectoryOf(pc::Machine& machine, char drive) {
  try {
    return machine.files.CurrentDirectory(drive);
  } catch (const pc::DosError&) {
    return std::nullopt;
  }
}

}  // namespace

DirectoryProbeResult ProbeDirectory(pc::Machine& machine, std::string_view dosPath) {
  const std::string saved = machine.files.CurrentDirectory();
  // Changing into a path on another drive moves that drive's current directory too.
  std::optional<std::string> savedOther;
  if (std::optional<char> drive = NamedDrive(dosPath); drive && *drive != machine.files.CurrentDrive())
    savedOther = SavedDirectoryOf(machine, *drive);

  DirectoryProbeResult result;
  try {
    machine.files.ChangeDirectory(dosPath);
  } catch (const pc::DosError& error) {
    result.outcome = CountsAsNotFound(error.Code()) ? DirectoryProbe::NotFound : DirectoryProbe::OtherFailure;
    result.error = pc::ErrorText(error.Code());
  }
  if (savedOther) machine.files.ChangeDirectory(*savedOther);
  machine.files.ChangeDirectory(saved);
  return result;
}

}  // namespace pelk::maintenance

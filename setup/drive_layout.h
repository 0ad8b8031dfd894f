// Lays out a drive folder: the supplied files are made on a fresh scratch drive, then each
// file and folder is copied to the user's drive where nothing of that name is there yet.
// Nothing that exists is ever overwritten.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pelk {

struct DriveLayoutReport {
  std::string drive;              // the host folder of the drive, made absolute
  std::vector<std::string> made;  // host paths of the folders and files made
  std::vector<std::string> kept;  // host paths left as they were (already there)
};

// The drive folder is created when missing. Throws pc::DosError or
// std::filesystem::filesystem_error on a failure.
DriveLayoutReport LayOutDrive(const std::filesystem::path& driveFolder, bool withSample);

}  // namespace pelk

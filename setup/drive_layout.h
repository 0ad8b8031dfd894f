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
  std::string pelkFolder;         // the host folder of \PELK on it, in the case it has there
  std::vector<std::string> made;  // host paths of the folders and files made
  std::vector<std::string> kept;  // host paths left as they were (already there)
  bool sampleLeftOut = false;     // --sample on a drive that keeps its own configuration
};

// The drive folder is created when missing. With withSample, the sample's files come only
// with its configuration: a drive that keeps its own gets the package's files alone. Throws
// pc::DosError, std::filesystem::filesystem_error, or std::runtime_error when a supplied
// file cannot be made (the sample's packer is missing); the scratch drive is removed then too.
DriveLayoutReport LayOutDrive(const std::filesystem::path& driveFolder, bool withSample);

}  // namespace pelk

// The face gallery's own reading of the configuration file: the records the keep rule keeps,
// of which it uses the faces and the face directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/config_file.h"
#include "pc/machine.h"

namespace pelk::pictures {

constexpr std::string_view kGalleryConfigPath = "\\pelk\\PELK-CFG.DAT";

struct FaceRecord {
  std::string playerName;  // 25 characters, as stored
  std::string fileName;    // without trailing blanks, with ".FCE"
};

struct GalleryConfig {
  std::vector<FaceRecord> faces;  // the kept face records, in file order
  // The data of the last face-directory record up to its first blank; empty without one.
  std::string FaceDir;
};

// Reads the configuration file (a missing one is created empty), then closes all files.
GalleryConfig ReadGalleryConfig(pc::Machine& machine, std::string_view path = kGalleryConfigPath);

}  // namespace pelk::pictures

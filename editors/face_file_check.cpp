#include "editors/face_file_check.h"

#include "config/name_text.h"

namespace pelk {

std::string FaceFilePath(const PelkMainState& state, std::string_view fileName) {
  return state.DirectorySettings.FaceDir + TrimTrailingBlanks(fileName) + ".FCE";
}

bool FaceFileIsPresent(PelkMainState& state, const std::string& path) {
  // A wildcard would name other files (and the deletion below would reach them).
  if (path.find_first_of("*?") != std::string::npos) return false;
  pc::FileSystem& files = state.Pc.files;
  try {
    if (!files.FileExists(path)) return false;
    if (files.FileLength(path) > 0) return true;
    files.DeleteFiles(path);
  } catch (const pc::DosError&) {
    // a name or folder the file system refuses: not there
  }
  return false;
}

}  // namespace pelk

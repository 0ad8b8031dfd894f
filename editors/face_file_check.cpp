#include "editors/face_file_check.h"

#include "config/name_text.h"
#include "mail/dos_name.h"

namespace pelk {

std::string FaceFilePath(const PelkMainState& state, std::string_view fileName) {
  return state.DirectorySettings.FaceDir + TrimTrailingBlanks(fileName) + ".FCE";
}

bool FaceFileIsPresent(PelkMainState& state, std::string_view fileName) {
  // Anything but a bare name would reach other folders or files (and the deletion below
  // with them).
  if (!IsDosFileName(TrimTrailingBlanks(fileName))) return false;
  const std::string path = FaceFilePath(state, fileName);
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

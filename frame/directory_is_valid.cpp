/*
 * Tests a path by changing into its directory and then changing back, so the file system itself
 * gives the answer.
 */
#include "frame/directory_is_valid.h"

#include <exception>
#include <string>

#include "config/name_text.h"
#include "pc/dos_name.h"

namespace pelk {
namespace {

bool HasDrivePrefix(std::string_view path) {
  if (path.size() < 3) return false;
  const char letter = pc::UpperAscii(path[0]);
  return letter >= 'A' && letter <= 'Z' && path[1] == ':' && path[2] == '\\';
}

// The path less its last character, counted on its length without outer blanks.
std::string TestedDirectory(std::string_view path) {
  // HasDrivePrefix must have passed first: it ensures three non-blank leading characters, so the
  // subtraction cannot wrap. For example, "C:\PELK\" gives "C:\PELK".
  return std::string(path.substr(0, TrimBlanks(path).size() - 1));
}

}  // namespace

int DirectoryIsValid(PelkMainState& state, std::string_view path) {
  if (!HasDrivePrefix(path)) return 0;
  pc::FileSystem& files = state.Pc.files;
  const char drive = pc::UpperAscii(path[0]);
  std::string currentDriveDir, testedDriveDir;
  try {
    currentDriveDir = files.CurrentDirectory();
    testedDriveDir = files.CurrentDirectory(drive);
  } catch (const std::exception&) {
    return 0;
  }
  int result = 1;
  // Each change catches its own failure, so both restoring changes still run after the tested
  // directory is refused; a failed restore also turns the result to 0.
  auto attempt = [&](const std::string& dosPath) {
    try {
      files.ChangeDirectory(dosPath);
    } catch (const std::exception&) {
      result = 0;
    }
  };
  attempt(TestedDirectory(path));
  attempt(testedDriveDir);
  attempt(currentDriveDir);
  return result;
}

}  // namespace pelk

// Running Debian's zip and unzip for the package's packer and unpacker commands: straight
// from an argument list (never through a shell), their messages on standard output.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pelk::packer {

// Runs argv[0] (looked up along PATH) with the arguments given, its standard error joined
// to standard output, and returns its exit status; 127 when it cannot be started, after
// a message.
int RunArchiveTool(const std::vector<std::string>& argv);

// True when arg is "-" followed by the letter, in either case.
bool IsOption(std::string_view arg, char letter);

// A path that begins with "-" made harmless as an argument ("./-x").
std::string AsOperand(std::string_view path);

// Prints one line on standard output and flushes it, so that it stands before the
// messages of a tool run after it.
void Say(std::string_view programName, std::string_view message);

// A private folder made inside another one (name given as a prefix such as ".qpack-"), and
// removed with all it holds however the command ends. Its hidden name is no DOS name, so
// nothing of the package takes what a killed command left there for one of its files.
// Path() is empty when the folder could not be made (errno says why).
class PrivateFolder {
 public:
  PrivateFolder(const std::filesystem::path& inside, std::string_view prefix);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace pelk::packer

// The command interpreter, in place of the one COMSPEC names. It runs one command line
// without a host shell: it splits the words at blanks, takes ">" and ">>" redirection to a
// DOS path itself, looks the program up without regard to case: in the DOS current
// directory (or the folder a DOS path names) only under a program name, with .COM, .EXE or
// .BAT, as DOS does; then in the program folders of the settings and along the host PATH,
// with or without those extensions. It turns every argument that is a DOS path (it has a
// drive letter or a backslash) into its host path, runs the program in the host folder of
// the DOS current directory with standard input from /dev/null, waits and returns its exit
// status.
// No other shell syntax is interpreted: | & ; $ and quotes are ordinary characters.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/file_system.h"

namespace pc {

class CommandInterpreter {
 public:
  CommandInterpreter(FileSystem& files, std::vector<std::string> programFolders);
  // Runs the line and returns the program's exit status. A program that cannot be found
  // writes "Bad command or file name" to the redirection target (or standard error) and
  // returns 1. A redirection target that cannot be opened throws DosError.
  int Run(std::string_view commandLine);
  // Called just before a program starts (the machine shows its screen: the program may run
  // a while, and what it shows meanwhile is the screen as it is now).
  void SetBeforeProgramStarts(std::function<void()> call) { beforeProgramStarts_ = std::move(call); }

 private:
  FileSystem& files_;
  std::function<void()> beforeProgramStarts_;
  std::vector<std::string> programFolders_;
};

}  // namespace pc

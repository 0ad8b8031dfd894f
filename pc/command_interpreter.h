// The command interpreter, in place of the one COMSPEC names. It runs one command line
// without a host shell: it splits the words at blanks, takes ">" and ">>" redirection to a
// DOS path itself, looks the program up without regard to case: in the DOS current
// directory (or the folder a DOS path names) only under a program name, with .COM, .EXE or
// .BAT, as DOS does; then in the program folders of the settings and along the host PATH,
// with or without those extensions. It turns every argument that is a DOS path (it has a
// drive letter or a backslash) into its host path, runs the program in the host folder of
// the DOS current directory with standard input from /dev/null, waits and returns its exit
// status. A program registered to run in-process (AddInProcessProgram) runs inside this
// process instead, when the lookup finds that very file.
// No other shell syntax is interpreted: | & ; $ and quotes are ordinary characters.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/file_system.h"

namespace pc {

class CommandInterpreter {
 public:
  // A program run inside this process: it takes the arguments after the program name (DOS
  // paths turned into host paths, as a started program gets them), the host folder it would
  // run in and the descriptor that takes its output and messages, and returns its exit status.
  // It must not change this process's working folder; what it throws counts as a failure.
  using InProcessProgram =
      std::function<int(const std::vector<std::string>& arguments,
                        const std::filesystem::path& workingFolder, int output)>;

  CommandInterpreter(FileSystem& files, std::vector<std::string> programFolders);
  // Runs the line and returns the program's exit status. A program that cannot be found
  // writes "Bad command or file name" to the redirection target (or standard error) and
  // returns 1. A redirection target that cannot be opened throws DosError.
  int Run(std::string_view commandLine);
  // Called just before a program starts (the machine shows its screen: the program may run
  // a while, and what it shows meanwhile is the screen as it is now).
  void SetBeforeProgramStarts(std::function<void()> call) { beforeProgramStarts_ = std::move(call); }
  // From now on the host file at hostPath, whenever the lookup finds it (by whatever name or
  // link), runs as program instead of being started. The file is known by its identity: a
  // file replaced, rewritten or relinked since is started as usual. False (and nothing
  // registered) when there is no such file.
  bool AddInProcessProgram(const std::filesystem::path& hostPath, InProcessProgram program);

 private:
  // What tells one host file from another, and a file from itself after a change.
  struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
    bool operator==(const FileIdentity& other) const;
  };
  static bool IdentityOf(const std::filesystem::path& hostPath, FileIdentity& identity);
  const InProcessProgram* InProcessProgramAt(const std::filesystem::path& hostPath) const;

  FileSystem& files_;
  std::vector<std::pair<FileIdentity, InProcessProgram>> inProcess_;
  std::function<void()> beforeProgramStarts_;
  std::vector<std::string> programFolders_;
};

}  // namespace pc

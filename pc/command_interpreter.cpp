#include "pc/command_interpreter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>

#include "pc/dos_name.h"
#include "pc/error.h"
#include "pc/files.h"
#include "pc/host_error.h"
#include "pc/host_folder.h"
#include "pc/host_process.h"

namespace pc {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNotFound = "Bad command or file name\r\n";
constexpr const char* kProgramExtensions[] = {"", ".COM", ".EXE", ".BAT"};

struct CommandLine {
  std::vector<std::string> words;
  std::optional<std::string> target;  // the redirection's DOS path
  bool append = false;
};

// Splits at blanks and takes ">" and ">>" with their targets out, also where no blank stands
// before or after them ("X >\PELK\WORK2", "X>>OUT"). Nothing else is special.
CommandLine SplitCommandLine(std::string_view line) {
  CommandLine command;
  std::string word;
  bool wantTarget = false;
  auto endWord = [&] {
    if (word.empty()) return;
    if (wantTarget) command.target = word;
    else command.words.push_back(word);
    wantTarget = false;
    word.clear();
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == ' ' || c == '\t') {
      endWord();
    } else if (c == '>') {
      endWord();
      command.append = i + 1 < line.size() && line[i + 1] == '>';
      if (command.append) ++i;
      wantTarget = true;
    } else {
      word += c;
    }
  }
  endWord();
  if (wantTarget) throw DosError(ErrorCode::BadFileName, "redirection without a file name");
  return command;
}

bool IsExecutableFile(const fs::path& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Where a program is looked for: a folder of a drive holds DOS programs, which carry their
// extension; the program folders and the host PATH hold host commands, plain names too.
enum class FolderKind { Drive, Host };

// The program in one host folder: its name with .COM, .EXE or .BAT (and, in a host folder,
// also as it stands), matched without regard to case. Only host executables qualify: a .BAT
// file is a DOS batch file that has no interpreter here, so it runs only when it is an
// executable of the host (its exec bit set). In a drive folder a file without one of the
// program extensions is data, whatever its permissions (a file unpacked from a packet, say):
// it never runs, and so never in place of a program of the program folders.
std::optional<fs::path> FindInFolder(const fs::path& folder, const std::string& name, FolderKind kind) {
  std::string upper = UpperAscii(name);
  bool hasExtension = upper.ends_with(".COM") || upper.ends_with(".EXE") || upper.ends_with(".BAT");
  std::vector<std::string> wanted;
  for (const char* extension : kProgramExtensions) {
    if (hasExtension && *extension) break;
    if (!hasExtension && !*extension && kind == FolderKind::Drive) continue;
    wanted.push_back(name + extension);
  }
  for (const std::string& candidate : wanted)
    if (IsExecutableFile(folder / candidate)) return folder / candidate;
  // No exact name: one pass over the folder, the earliest form of the name winning.
  std::optional<fs::path> best;
  std::size_t bestRank = wanted.size();
  HostFolderReader reader(folder.c_str());
  std::string_view hostName;
  unsigned char type = 0;
  while (bestRank > 0 && reader.Next(hostName, type)) {
    for (std::size_t rank = 0; rank < bestRank; ++rank) {
      if (!EqualsIgnoringCase(hostName, wanted[rank])) continue;
      fs::path candidate = folder / hostName;
      if (IsExecutableFile(candidate)) {
        best = std::move(candidate);
        bestRank = rank;
      }
      break;
    }
  }
  return best;
}

std::vector<fs::path> HostPathFolders() {
  std::vector<fs::path> folders;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    std::string_view part = rest.substr(0, colon);
    if (!part.empty() && part.front() == '/') folders.emplace_back(part);
    rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
  }
  return folders;
}

// Runs an in-process program; what it throws ends it as a failed program does, with the
// reason among its messages.
int RunInProcess(const CommandInterpreter::InProcessProgram& program,
                 const std::vector<std::string>& arguments, const fs::path& folder, int output,
                 int error) {
  constexpr int kFailedStatus = 1;
  try {
    const int status = program(arguments, folder, output);
    return status < 0 ? kFailedStatus : status;
  } catch (const std::exception& failure) {
    WriteWhole(error, std::string(failure.what()) + "\r\n");
  } catch (...) {
  }
  return kFailedStatus;
}

bool NamesDosPath(std::string_view word) {
  bool drive = word.size() >= 2 && word[1] == ':' &&
               ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'));
  return drive || word.find('\\') != std::string_view::npos;
}

}  // namespace

CommandInterpreter::CommandInterpreter(FileSystem& files, std::vector<std::string> programFolders)
    : files_(files), programFolders_(std::move(programFolders)) {}

bool CommandInterpreter::FileIdentity::operator==(const FileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
         changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

// The change time moves with every write, rename of the file over another, link or change
// of mode, and cannot be set back: with the file's number it tells the registered file
// from anything put in its place or into it since.
bool CommandInterpreter::IdentityOf(const fs::path& hostPath, FileIdentity& identity) {
  struct stat info;
  if (stat(hostPath.c_str(), &info) != 0) return false;
  identity = {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
  return true;
}

bool CommandInterpreter::AddInProcessProgram(const fs::path& hostPath, InProcessProgram program) {
  FileIdentity identity;
  if (!program || !IdentityOf(hostPath, identity)) return false;
  inProcess_.emplace_back(identity, std::move(program));
  return true;
}

const CommandInterpreter::InProcessProgram* CommandInterpreter::InProcessProgramAt(
    const fs::path& hostPath) const {
  FileIdentity identity;
  if (inProcess_.empty() || !IdentityOf(hostPath, identity)) return nullptr;
  for (const auto& [known, program] : inProcess_)
    if (known == identity) return &program;
  return nullptr;
}

int CommandInterpreter::Run(std::string_view commandLine) {
  CommandLine command = SplitCommandLine(commandLine);

  int output = STDOUT_FILENO, error = STDERR_FILENO;
  int targetFd = -1;
  if (command.target) {
    targetFd = OpenRegularHostFile(files_, *command.target,
                                   O_WRONLY | O_CREAT | (command.append ? O_APPEND : O_TRUNC));
    // The whole output of the run goes to the file, so that nothing the program says lands
    // on the screen of the program that started it.
    output = error = targetFd;
  }
  struct CloseTarget {
    int fd;
    ~CloseTarget() { if (fd >= 0) close(fd); }
  } closeTarget{targetFd};
  if (command.words.empty()) return 0;

  // The program: a DOS path is looked for in its own folder only; a bare name in the DOS
  // current directory, the program folders and along PATH. A host path (with "/") is not a
  // DOS program name and is never run.
  const std::string& name = command.words.front();
  std::optional<fs::path> program;
  if (name.find('/') == std::string::npos) {
    if (NamesDosPath(name)) {
      try {
        fs::path host = files_.ResolveForCreate(name);
        program = FindInFolder(host.parent_path(), host.filename().string(), FolderKind::Drive);
      } catch (const DosError&) {
      }
    } else {
      program = FindInFolder(files_.CurrentHostFolder(), name, FolderKind::Drive);
      std::vector<fs::path> folders(programFolders_.begin(), programFolders_.end());
      for (const fs::path& folder : HostPathFolders()) folders.push_back(folder);
      for (std::size_t i = 0; !program && i < folders.size(); ++i)
        program = FindInFolder(folders[i], name, FolderKind::Host);
    }
  }

  HostCommand host;
  host.output = output;
  host.error = error;
  host.workingFolder = files_.CurrentHostFolder().string();
  int status = -1;
  if (program) {
    host.program = program->string();
    host.arguments.push_back(host.program);
    for (std::size_t i = 1; i < command.words.size(); ++i) {
      const std::string& word = command.words[i];
      std::string argument = word;
      // A DOS path becomes its host path; one that names no place on a drive stays as written.
      if (NamesDosPath(word)) {
        try {
          argument = files_.ResolveForCreate(word).string();
        } catch (const DosError&) {
        }
      }
      host.arguments.push_back(std::move(argument));
    }
    if (beforeProgramStarts_) beforeProgramStarts_();
    if (const InProcessProgram* inProcess = InProcessProgramAt(*program)) {
      const std::vector<std::string> arguments(host.arguments.begin() + 1, host.arguments.end());
      status = RunInProcess(*inProcess, arguments, host.workingFolder, output, error);
    } else {
      status = RunHostCommand(host);
    }
  }
  if (status < 0) {
    WriteWhole(error, kNotFound);
    return 1;
  }
  return status;
}

}  // namespace pc

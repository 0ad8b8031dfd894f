#include "pc/file_system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "pc/dos_name.h"
#include "pc/error.h"
#include "pc/fault_injector.h"
#include "pc/files.h"
#include "pc/host_error.h"
#include "pc/host_folder.h"

namespace pc {

namespace fs = std::filesystem;

// A DOS path made absolute on its drive: the names below the root, "." and ".." applied.
struct FileSystem::Parsed {
  char drive = 'C';
  std::vector<std::string> names;
  bool driveOnly = false;           // "C:" alone
  bool endsWithSeparator = false;   // "C:\PELK\"
  std::string text;                 // the path as the program gave it, for messages
};

namespace {

enum class Want { Existing, ForCreate, Folder };

// True when path lies at or below root (both absolute and normal).
bool IsInside(const fs::path& root, const fs::path& path) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

bool IsFolder(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Appends a host name to a host path.
void AppendName(std::string& path, std::string_view name) {
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
}

// The names below the drive root of a host path that Walk made.
std::vector<std::string> NamesBelow(const fs::path& root, const std::string& host) {
  std::vector<std::string> names;
  std::size_t start = root.native().size();
  while (start < host.size()) {
    std::size_t end = host.find('/', start);
    if (end == std::string::npos) end = host.size();
    if (end > start) names.push_back(host.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// Where host names differ only in case, the DOS name stands for one of them: the one in
// upper case, else the one in lower case, else the first in byte order. Resolution and the
// directory search both keep to this order, so every spelling reaches the file listed.
int TwinRank(std::string_view hostName) {
  bool hasUpper = false, hasLower = false;
  for (char c : hostName) {
    hasUpper = hasUpper || (c >= 'A' && c <= 'Z');
    hasLower = hasLower || (c >= 'a' && c <= 'z');
  }
  if (!hasLower) return 0;
  return hasUpper ? 2 : 1;
}

bool PrefersTwin(std::string_view a, std::string_view b) {
  int rankA = TwinRank(a), rankB = TwinRank(b);
  return rankA != rankB ? rankA < rankB : a < b;
}

// Finds the host entry in the folder path holds that stands for the DOS name: appends its
// host name to path and gives its lstat in info; false (path as it came) when there is
// none. The upper- and lower-case spellings are tried directly; only a name in mixed case
// on the host needs the folder read. A drive root that is no folder is DiskNotReady.
bool FindHostEntry(std::string& path, std::string_view name, bool atRoot, struct stat& info,
                   const std::string& dosText) {
  const std::size_t folderLength = path.size();
  AppendName(path, name);
  char* spelling = path.data() + (path.size() - name.size());
  bool hasLetters = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    spelling[i] = UpperAscii(name[i]);
    hasLetters = hasLetters || spelling[i] != LowerAscii(name[i]);
  }
  if (lstat(path.c_str(), &info) == 0) return true;
  if (hasLetters) {  // a name without letters has one spelling
    for (std::size_t i = 0; i < name.size(); ++i) spelling[i] = LowerAscii(name[i]);
    if (lstat(path.c_str(), &info) == 0) return true;
  }
  path.resize(folderLength);
  if (atRoot && !IsFolder(path.c_str())) throw DosError(ErrorCode::DiskNotReady, dosText);
  std::string found;
  HostFolderReader reader(path.c_str());
  std::string_view candidate;
  unsigned char type;
  while (reader.Next(candidate, type))
    if (EqualsIgnoringCase(candidate, name) && (found.empty() || PrefersTwin(candidate, found)))
      found.assign(candidate);
  if (reader.Error() != 0) ThrowHostError(reader.Error(), dosText);
  if (found.empty()) return false;
  AppendName(path, found);
  if (lstat(path.c_str(), &info) != 0) ThrowHostError(errno, dosText);
  return true;
}

// Refuses a host path that leads out of the drive folder through a symbolic link, also a
// dangling one (creating through it would make a file wherever it points).
void CheckInside(const fs::path& root, const fs::path& host, const std::string& dosText) {
  constexpr int kMostLinks = 40;
  std::error_code error;
  fs::path real = fs::weakly_canonical(host, error);
  struct stat info;
  for (int links = 0; !error && lstat(real.c_str(), &info) == 0 && S_ISLNK(info.st_mode); ++links) {
    if (links == kMostLinks) throw DosError(ErrorCode::PathNotFound, dosText);
    fs::path target = fs::read_symlink(real, error);
    real = fs::weakly_canonical(target.is_absolute() ? target : real.parent_path() / target, error);
  }
  if (error) ThrowHostError(error.value(), dosText);
  if (!IsInside(root, real)) throw DosError(ErrorCode::PermissionDenied, dosText);
}

// Follows the names from the drive root on the host, without regard to case. Only a
// symbolic link on the way can lead out of the drive folder, so only a link is followed
// to see where it ends.
HostLocation Walk(const fs::path& root, const std::vector<std::string>& names, Want want,
                  const std::string& dosText) {
  if (root.empty()) throw DosError(ErrorCode::DiskNotReady, dosText);
  HostLocation result;
  result.host = root.native();
  result.exists = true;
  if (names.empty()) {
    if (lstat(result.host.c_str(), &result.link) != 0 ||
        stat(result.host.c_str(), &result.target) != 0 || !S_ISDIR(result.target.st_mode))
      throw DosError(ErrorCode::DiskNotReady, dosText);
    return result;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    bool last = i + 1 == names.size();
    if (!FindHostEntry(result.host, names[i], i == 0, result.link, dosText)) {
      if (!last || want == Want::Folder) throw DosError(ErrorCode::PathNotFound, dosText);
      if (want == Want::Existing) throw DosError(ErrorCode::FileNotFound, dosText);
      AppendName(result.host, names[i]);  // a new name keeps the case the program gives it
      result.exists = false;
      result.targetError = ENOENT;
      return result;
    }
    result.target = result.link;
    result.targetError = 0;
    if (S_ISLNK(result.link.st_mode)) {
      CheckInside(root, result.host, dosText);
      if (stat(result.host.c_str(), &result.target) != 0) result.targetError = errno;
    }
    const bool isFolder = result.targetError == 0 && S_ISDIR(result.target.st_mode);
    if ((!last || want == Want::Folder) && !isFolder)
      throw DosError(ErrorCode::PathNotFound, dosText);
  }
  return result;
}

void RefuseWildcard(const std::vector<std::string>& names, const std::string& dosText) {
  if (!names.empty() && HasWildcard(names.back()))
    throw DosError(ErrorCode::BadFileName, dosText);
}

std::string JoinDosNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += "\\" + name;
  return out.empty() ? "\\" : out;
}

std::vector<std::string> SplitDosNames(const std::string& dir) {
  std::vector<std::string> names;
  std::size_t start = 1;
  while (start < dir.size()) {
    std::size_t end = dir.find('\\', start);
    if (end == std::string::npos) end = dir.size();
    names.push_back(dir.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

struct Listed {
  DirEntry entry;
  std::string hostName;
};

// The entries of a host folder whose 8.3 names match the pattern, by upper-case name. Of
// host names that differ only in case, the one the DOS name stands for is listed (whatever
// it is); the others are not.
std::vector<Listed> ListFolder(const fs::path& root, const std::string& folder,
                               std::string_view pattern, SearchKind kind,
                               const std::string& dosText) {
  struct Candidate {
    std::string upperName, hostName;
    unsigned char type;
  };
  std::vector<Candidate> candidates;
  HostFolderReader reader(folder.c_str());
  std::string_view hostName;
  unsigned char type;
  while (reader.Next(hostName, type)) {
    if (!IsValidShortName(hostName) || !MatchesWildcard(pattern, hostName)) continue;
    candidates.push_back({UpperAscii(hostName), std::string(hostName), type});
  }
  if (reader.Error() != 0) ThrowHostError(reader.Error(), dosText);
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.upperName != b.upperName) return a.upperName < b.upperName;
    return PrefersTwin(a.hostName, b.hostName);
  });
  candidates.erase(std::unique(candidates.begin(), candidates.end(),
                               [](const Candidate& a, const Candidate& b) { return a.upperName == b.upperName; }),
                   candidates.end());
  std::vector<Listed> found;
  std::string path;
  for (Candidate& candidate : candidates) {
    path = folder;
    AppendName(path, candidate.hostName);
    struct stat info;
    bool isLink = candidate.type == DT_LNK ||
                  (candidate.type == DT_UNKNOWN && lstat(path.c_str(), &info) == 0 &&
                   S_ISLNK(info.st_mode));
    std::error_code linkError;
    if (isLink && !IsInside(root, fs::weakly_canonical(path, linkError))) continue;
    if (stat(path.c_str(), &info) != 0) continue;
    Listed listed{{std::move(candidate.upperName), S_ISDIR(info.st_mode), S_ISREG(info.st_mode),
                   static_cast<std::uint64_t>(info.st_size)},
                  std::move(candidate.hostName)};
    if (kind == SearchKind::FilesOnly && !listed.entry.isRegularFile) continue;
    if (listed.entry.isDirectory) listed.entry.size = 0;
    found.push_back(std::move(listed));
  }
  return found;
}

}  // namespace

// --- construction ------------------------------------------------------------------------

FileSystem::FileSystem(const Settings& settings) {
  for (int i = 0; i < 26; ++i) {
    if (settings.driveRoots[i].empty()) continue;
    std::error_code error;
    fs::path absolute = fs::absolute(settings.driveRoots[i]).lexically_normal();
    fs::path real = fs::weakly_canonical(absolute, error);
    driveRoots_[i] = error ? absolute : real;
    if (driveRoots_[i].has_relative_path() && driveRoots_[i].filename().empty())
      driveRoots_[i] = driveRoots_[i].parent_path();
  }
  for (std::string& dir : currentDirs_) dir = "\\";
  // The current drive holds the working directory (the deepest root that does); the
  // working directory's place in it is the current directory.
  std::error_code error;
  fs::path cwd = fs::weakly_canonical(fs::absolute(settings.workingDirectory), error);
  int best = -1;
  for (int i = 0; i < 26; ++i) {
    if (driveRoots_[i].empty() || !IsInside(driveRoots_[i], cwd)) continue;
    if (best < 0 || driveRoots_[i].string().size() > driveRoots_[best].string().size()) best = i;
  }
  if (best >= 0) {
    std::vector<std::string> names;
    for (const fs::path& name : cwd.lexically_relative(driveRoots_[best]))
      if (!name.empty() && name != ".") names.push_back(name.string());
    // Where the folder has a twin differing only in case, the one its DOS name stands for.
    try {
      names = NamesBelow(driveRoots_[best], Walk(driveRoots_[best], names, Want::Folder, {}).host);
    } catch (const DosError&) {
    }
    currentDirs_[best] = JoinDosNames(names);
  } else {
    best = 'C' - 'A';
    for (int i = 0; i < 26 && driveRoots_[best].empty(); ++i)
      if (!driveRoots_[i].empty()) best = i;
  }
  currentDrive_ = static_cast<char>('A' + best);
}

FileSystem::~FileSystem() {
  for (OpenFile* file : std::vector<OpenFile*>(open_)) {
    try {
      file->Close();
    } catch (const DosError&) {
    }
  }
}

// --- paths -------------------------------------------------------------------------------

FileSystem::Parsed FileSystem::Parse(std::string_view dosPath) const {
  DosPathText text = SplitDosPath(dosPath, /*allowWildcards=*/true);
  Parsed parsed;
  parsed.text = std::string(dosPath);
  parsed.drive = text.drive.value_or(currentDrive_);
  parsed.driveOnly = text.drive && !text.absolute && text.names.empty();
  parsed.endsWithSeparator = text.endsWithSeparator;
  if (!text.absolute) parsed.names = SplitDosNames(currentDirs_[parsed.drive - 'A']);
  for (std::string& name : text.names) {
    if (name == ".") continue;
    if (name == "..") {
      if (!parsed.names.empty()) parsed.names.pop_back();  // never above the root
      continue;
    }
    parsed.names.push_back(std::move(name));
  }
  return parsed;
}

HostLocation FileSystem::LocateExisting(std::string_view dosPath) const {
  Parsed parsed = Parse(dosPath);
  RefuseWildcard(parsed.names, parsed.text);
  return Walk(DriveRoot(parsed.drive), parsed.names, Want::Existing, parsed.text);
}

HostLocation FileSystem::LocateForCreate(std::string_view dosPath) const {
  Parsed parsed = Parse(dosPath);
  RefuseWildcard(parsed.names, parsed.text);
  return Walk(DriveRoot(parsed.drive), parsed.names, Want::ForCreate, parsed.text);
}

std::filesystem::path FileSystem::ResolveExisting(std::string_view dosPath) const {
  return LocateExisting(dosPath).host;
}

std::filesystem::path FileSystem::ResolveForCreate(std::string_view dosPath) const {
  return LocateForCreate(dosPath).host;
}

std::string FileSystem::FullDosPath(std::string_view dosPath) const {
  Parsed parsed = Parse(dosPath);
  return std::string(1, parsed.drive) + ":" + UpperAscii(JoinDosNames(parsed.names));
}

// A missing last name is answered without the exception a missing file would throw.
bool FileSystem::FileExists(std::string_view dosPath) const {
  try {
    HostLocation at = LocateForCreate(dosPath);
    return at.Reached() && S_ISREG(at.target.st_mode);
  } catch (const DosError&) {
    return false;
  }
}

bool FileSystem::FolderExists(std::string_view dosPath) const {
  try {
    HostLocation at = LocateForCreate(dosPath);
    return at.Reached() && S_ISDIR(at.target.st_mode);
  } catch (const DosError&) {
    return false;
  }
}

// --- drives and current directories ------------------------------------------------------

char FileSystem::CurrentDrive() const { return currentDrive_; }

void FileSystem::ChangeDrive(char letter) {
  letter = UpperAscii(letter);
  std::string name = std::string(1, letter) + ":";
  if (letter < 'A' || letter > 'Z') throw DosError(ErrorCode::BadFileName, name);
  if (!IsFolder(DriveRoot(letter).c_str())) throw DosError(ErrorCode::DiskNotReady, name);
  currentDrive_ = letter;
}

std::string FileSystem::CurrentDirectory() const { return CurrentDirectory(currentDrive_); }

std::string FileSystem::CurrentDirectory(char drive) const {
  drive = UpperAscii(drive);
  std::string name = std::string(1, drive) + ":";
  if (drive < 'A' || drive > 'Z') throw DosError(ErrorCode::BadFileName, name);
  if (DriveRoot(drive).empty()) throw DosError(ErrorCode::DiskNotReady, name);
  return name + UpperAscii(currentDirs_[drive - 'A']);
}

void FileSystem::ChangeDirectory(std::string_view dosPath) {
  // An empty or blank name is not a path that can be entered.
  if (dosPath.find_first_not_of(' ') == std::string_view::npos)
    throw DosError(ErrorCode::PathNotFound, std::string(dosPath));
  Parsed parsed = Parse(dosPath);
  RefuseWildcard(parsed.names, parsed.text);
  const fs::path& root = DriveRoot(parsed.drive);
  HostLocation resolved = Walk(root, parsed.names, Want::Folder, parsed.text);
  // A folder is entered only with search permission, as the host's own change would need.
  if (access(resolved.host.c_str(), X_OK) != 0) ThrowHostError(errno, parsed.text);
  currentDirs_[parsed.drive - 'A'] = JoinDosNames(NamesBelow(root, resolved.host));
}

std::filesystem::path FileSystem::CurrentHostFolder() const {
  fs::path host = DriveRoot(currentDrive_);
  for (const std::string& name : SplitDosNames(currentDirs_[currentDrive_ - 'A'])) host /= name;
  return host;
}

void FileSystem::MakeDirectory(std::string_view dosPath) {
  CountFileOperation(dosPath);
  Parsed parsed = Parse(dosPath);
  RefuseWildcard(parsed.names, parsed.text);
  HostLocation resolved = Walk(DriveRoot(parsed.drive), parsed.names, Want::ForCreate, parsed.text);
  if (resolved.exists) throw DosError(ErrorCode::PathFileAccessError, parsed.text);
  if (mkdir(resolved.host.c_str(), 0777) != 0) {
    if (errno == EEXIST) throw DosError(ErrorCode::PathFileAccessError, parsed.text);
    ThrowHostError(errno, parsed.text);
  }
}

// --- files -------------------------------------------------------------------------------

void FileSystem::DeleteFiles(std::string_view dosPattern) {
  CountFileOperation(dosPattern);
  Parsed parsed = Parse(dosPattern);
  // A file its owner may not write stands for a read-only file, which DOS does not delete:
  // one named alone is refused; a wildcard passes over it and is refused only when it
  // leaves nothing to delete.
  if (parsed.names.empty() || !HasWildcard(parsed.names.back())) {
    HostLocation at = Walk(DriveRoot(parsed.drive), parsed.names, Want::Existing, parsed.text);
    if (S_ISDIR(at.link.st_mode) || IsReadOnlyFile(at.link))
      throw DosError(ErrorCode::PathFileAccessError, parsed.text);
    if (unlink(at.host.c_str()) != 0) ThrowHostError(errno, parsed.text);
    return;
  }
  std::string pattern = parsed.names.back();
  parsed.names.pop_back();
  const fs::path& root = DriveRoot(parsed.drive);
  std::string folder = Walk(root, parsed.names, Want::Folder, parsed.text).host;
  std::vector<Listed> matches =
      ListFolder(root, folder, pattern, SearchKind::FilesOnly, parsed.text);
  if (matches.empty()) throw DosError(ErrorCode::FileNotFound, parsed.text);
  std::vector<std::string> doomed;
  for (const Listed& listed : matches) {
    std::string host = folder;
    AppendName(host, listed.hostName);
    struct stat info;
    if (lstat(host.c_str(), &info) == 0 && IsReadOnlyFile(info)) continue;
    doomed.push_back(std::move(host));
  }
  if (doomed.empty()) throw DosError(ErrorCode::PathFileAccessError, parsed.text);
  for (const std::string& host : doomed)
    if (unlink(host.c_str()) != 0) ThrowHostError(errno, parsed.text);
}

std::uint64_t FileSystem::FileLength(std::string_view dosPath) const {
  HostLocation at = LocateExisting(dosPath);
  if (at.targetError != 0) ThrowHostError(at.targetError, std::string(dosPath));
  if (!S_ISREG(at.target.st_mode)) throw DosError(ErrorCode::FileNotFound, std::string(dosPath));
  return static_cast<std::uint64_t>(at.target.st_size);
}
void FileSystem::CloseAllFiles() {
  // Every file is closed even when one of them fails to reach the disk; the first failure
  // is reported afterwards.
  std::optional<DosError> failure;
  for (OpenFile* file : std::vector<OpenFile*>(open_)) {
    try {
      if (file->IsOpen()) file->Sync();
    } catch (const DosError& error) {
      if (!failure) failure = error;
    }
    try {
      file->Close();
    } catch (const DosError& error) {
      if (!failure) failure = error;
    }
  }
  if (failure) throw *failure;
}

// --- directory search --------------------------------------------------------------------

std::vector<DirEntry> FileSystem::FindEntries(std::string_view dosPattern, SearchKind kind) const {
  Parsed parsed = Parse(dosPattern);
  std::string pattern = "*.*";
  // A pattern without a file part ("C:\DOCS\", "C:") stands for every entry of the folder.
  if (!parsed.endsWithSeparator && !parsed.driveOnly && !parsed.names.empty()) {
    pattern = parsed.names.back();
    parsed.names.pop_back();
  }
  const fs::path& root = DriveRoot(parsed.drive);
  std::string folder = Walk(root, parsed.names, Want::Folder, parsed.text).host;
  std::vector<DirEntry> entries;
  for (Listed& listed : ListFolder(root, folder, pattern, kind, parsed.text))
    entries.push_back(std::move(listed.entry));
  return entries;
}

const std::filesystem::path& FileSystem::DriveRoot(char letter) const {
  static const fs::path kNoDrive;
  letter = UpperAscii(letter);
  if (letter < 'A' || letter > 'Z') return kNoDrive;
  return driveRoots_[letter - 'A'];
}

void FileSystem::Register(OpenFile* file) { open_.push_back(file); }

void FileSystem::Unregister(OpenFile* file) { std::erase(open_, file); }

}  // namespace pc

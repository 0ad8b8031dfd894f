// Drives, DOS paths, current directories, file deletion and directory search.
//
// A DOS path ("C:\PELK\PELK-CFG.DAT", "\PELK\WORK2", "PELK-CFG.DAT", "..\X") resolves to a
// host path below one of the drive folders. Every name is held to the 8.3 rule (a longer
// name is cut as DOS cuts it, a bad one refused). Names match without regard to case: where
// host names differ only in case, the one in upper case, else in lower case, else the first
// in byte order stands for the DOS name, in lookups and searches alike; a new name keeps
// the case the program gives it. ".." never climbs above a drive's root and nothing
// resolves outside the drive folders.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/settings.h"

namespace pc {

class OpenFile;

// One entry found by a directory search.
struct DirEntry {
  std::string name;       // 8.3 name in upper case, e.g. "PELK-CFG.DAT"
  bool isDirectory = false;
  bool isRegularFile = false;
  std::uint64_t size = 0;
};

// Where a DOS path leads on the host, with what the host said of its last name on the way,
// so that the caller need not ask again.
struct HostLocation {
  std::string host;          // the host path
  bool exists = false;       // the last name is there; link holds its lstat
  struct stat link {};
  int targetError = 0;       // the errno of the stat of it, links followed (0: it worked)
  struct stat target {};     // that stat, when it worked
  bool Reached() const { return exists && targetError == 0; }
};

// DOS's read-only attribute on the host: a regular file its owner may not write.
inline bool IsReadOnlyFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
}

enum class SearchKind {
  FilesOnly,       // regular files
  FilesAndFolders, // everything with a valid 8.3 name (not "." or "..")
};

class FileSystem {
 public:
  explicit FileSystem(const Settings& settings);
  ~FileSystem();
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  // --- paths -------------------------------------------------------------------------
  // Resolves a DOS path to an existing host file or folder. Throws DosError: DiskNotReady
  // (a drive letter with no folder), PathNotFound (a missing folder on the way, or a loop
  // of symbolic links), FileNotFound (the last name is missing), BadFileName (a name that
  // cannot be a DOS name), PermissionDenied (a symbolic link leading off the drive).
  std::filesystem::path ResolveExisting(std::string_view dosPath) const;
  // Resolves a DOS path whose folder must exist but whose last name may be new: the host
  // path of the existing entry (matched without regard to case) or of the new 8.3 name in
  // the case given.
  std::filesystem::path ResolveForCreate(std::string_view dosPath) const;
  // ResolveExisting / ResolveForCreate with the host's answers about the last name.
  HostLocation LocateExisting(std::string_view dosPath) const;
  HostLocation LocateForCreate(std::string_view dosPath) const;
  // The full DOS form of a path: "C:\PELK\WORK2" for "\PELK\WORK2" (no host access).
  std::string FullDosPath(std::string_view dosPath) const;
  // True when the DOS path names an existing regular file / folder (never throws).
  bool FileExists(std::string_view dosPath) const;
  bool FolderExists(std::string_view dosPath) const;

  // --- drives and current directories --------------------------------------------------
  char CurrentDrive() const;  // 'C'
  void ChangeDrive(char letter);  // DiskNotReady when the drive has no folder
  // The current directory of the current drive, or of the given drive, as "C:\PELK" ("C:\"
  // at the root).
  std::string CurrentDirectory() const;
  std::string CurrentDirectory(char drive) const;
  // CHDIR: changes the current directory of the drive the path names (the current drive
  // when it names none); does not change the current drive. "C:" alone names the drive's
  // current directory and succeeds. Throws PathNotFound / DiskNotReady / BadFileName, or
  // the host's error (PermissionDenied) for a folder it may not enter.
  void ChangeDirectory(std::string_view dosPath);
  // The host folder of the current directory of the current drive.
  std::filesystem::path CurrentHostFolder() const;
  // MKDIR; throws PathFileAccessError when it exists.
  void MakeDirectory(std::string_view dosPath);

  // --- files ---------------------------------------------------------------------------
  // KILL: deletes one file or every file matching a wildcard in its folder. Throws
  // FileNotFound when nothing matches. A file without owner write permission is read-only:
  // named alone it is refused (PathFileAccessError); a wildcard passes over it.
  void DeleteFiles(std::string_view dosPattern);
  // Length in bytes of an existing file (FileNotFound when missing).
  std::uint64_t FileLength(std::string_view dosPath) const;
  // Closes every file the program has open, writing to disk (fsync) those it changed since
  // they were opened; a file only read is just closed.
  void CloseAllFiles();

  // --- directory search ----------------------------------------------------------------
  // Find first / find next: every entry of the pattern's folder whose name matches the DOS
  // wildcard (* and ? over 8.3 names, case-insensitive). Host names that are not valid 8.3
  // names are not listed. Order: by upper-case name, byte order. A missing folder gives
  // PathNotFound; no match gives an empty list.
  std::vector<DirEntry> FindEntries(std::string_view dosPattern,
                                    SearchKind kind = SearchKind::FilesOnly) const;

  // The drive root folders (for tests and the command interpreter).
  const std::filesystem::path& DriveRoot(char letter) const;

  // Open files register here so that CloseAllFiles reaches them.
  void Register(OpenFile* file);
  void Unregister(OpenFile* file);

 private:
  struct Parsed;
  Parsed Parse(std::string_view dosPath) const;
  std::filesystem::path driveRoots_[26];
  std::string currentDirs_[26];  // DOS form without drive, "\" or "\PELK"
  char currentDrive_ = 'C';
  std::vector<OpenFile*> open_;
};

// True when name (no folder) matches a DOS wildcard pattern, without regard to case;
// "*.*" matches every name, "*" matches names without an extension.
bool MatchesWildcard(std::string_view pattern, std::string_view name);
// True when a host name is a valid 8.3 DOS name.
bool IsValidShortName(std::string_view name);

}  // namespace pc

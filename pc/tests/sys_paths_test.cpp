// Drives and DOS paths: case, "..", drives not ready, folders missing, and nothing outside
// the drive folders, also through symbolic links.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#include "pc/testing/dos_error_code.h"
#include "pc/testing/ordinary_user.h"
#include "pc/testing/test_machine.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

using testing::CodeOf;

// Checks how DOS names turn into host paths, against a small disk tree built afresh for each test
// using this fixture. Outcome turns a resolution into text, either the host path below the test
// root or the error message, so that tables of PathCase can state both kinds of result. Further
// tests follow the current directory and drive through accepted and refused changes, and through a
// drive folder that disappears. The last two do without the fixture, because they need special
// folder permissions or their own working directory.
class PathTest : public ::testing::Test {
 protected:
  // The host names are in mixed case, so a match proves that case was ignored and that the host's
  // own spelling came back. OUTSIDE stands beside the drive folders, not in one, so OUT, LINK.TXT
  // and DANGLE.TXT lead off drive C:. DANGLE.TXT points at a file that does not exist. INLINK
  // stays inside the drive and must keep working.
  PathTest() : tm_(Options()) {
    tm_.WriteFile("C:\\PELK\\Work\\File.Txt", "x");
    tm_.MakeFolder("D:\\SUB");
    fs::path outside = tm_.Root() / "OUTSIDE";
    fs::create_directories(outside);
    std::ofstream(outside / "SECRET.TXT") << "secret";
    fs::create_directory_symlink(outside, tm_.Host("C:\\PELK\\OUT"));
    fs::create_symlink(outside / "SECRET.TXT", tm_.Host("C:\\PELK\\LINK.TXT"));
    fs::create_symlink(outside / "NONE.TXT", tm_.Host("C:\\PELK\\DANGLE.TXT"));
    fs::create_directory_symlink(tm_.Host("C:\\PELK\\Work"), tm_.Host("C:\\PELK\\INLINK"));
  }
  static testing::TestMachine::Options Options() {
    testing::TestMachine::Options options;
    options.extraDrives = {'D'};
    return options;
  }
  FileSystem& files() { return tm_->files; }
  // The host path below drive C:, or the error code.
  std::string Outcome(std::string_view dos, bool forCreate) {
    try {
      fs::path host = forCreate ? files().ResolveForCreate(dos) : files().ResolveExisting(dos);
      // lexically_relative compares only the text of the paths and follows no links, so a name
      // reached through INLINK still shows INLINK in the result.
      return host.lexically_relative(tm_.Root()).string();
    } catch (const DosError& error) {
      return error.what();
    }
  }
  testing::TestMachine tm_;
};

struct PathCase {
  const char* dos;
  const char* expected;  // below the test root, or the error text
};

TEST_F(PathTest, ResolvesExistingNamesWithoutRegardToCase) {
  // Relative names start from C:\PELK. In "..\..\..\PELK" the first ".." reaches the root and the
  // other two stay there. Trailing dots and spaces do not count. A missing folder, or a file used
  // as a folder, gives "Path not found"; only a missing last name gives "File not found".
  const PathCase cases[] = {
      {"C:\\PELK\\WORK\\FILE.TXT", "C/PELK/Work/File.Txt"},
      {"c:\\pelk\\work\\file.txt", "C/PELK/Work/File.Txt"},
      {"\\PELK\\WORK\\FILE.TXT", "C/PELK/Work/File.Txt"},
      {"WORK\\FILE.TXT", "C/PELK/Work/File.Txt"},
      {"C:WORK/FILE.TXT", "C/PELK/Work/File.Txt"},
      {"WORK\\FILE.TXT.  ", "C/PELK/Work/File.Txt"},
      {"..\\..\\..\\PELK\\.\\WORK\\FILE.TXT", "C/PELK/Work/File.Txt"},
      {"C:\\", "C"},
      {"D:", "D"},
      {"C:\\PELK\\INLINK\\FILE.TXT", "C/PELK/INLINK/File.Txt"},
      {"C:\\PELK\\NOPE\\FILE.TXT", "Path not found: C:\\PELK\\NOPE\\FILE.TXT"},
      {"C:\\PELK\\WORK\\FILE.TXT\\X", "Path not found: C:\\PELK\\WORK\\FILE.TXT\\X"},
      {"C:\\PELK\\WORK\\NOPE.TXT", "File not found: C:\\PELK\\WORK\\NOPE.TXT"},
      {"D:\\X", "File not found: D:\\X"},
      {"E:\\X", "Disk not ready: E:\\X"},
      {"A:X", "Disk not ready: A:X"},
      {"C:\\PELK\\OUT\\SECRET.TXT", "Permission denied: C:\\PELK\\OUT\\SECRET.TXT"},
      {"C:\\PELK\\LINK.TXT", "Permission denied: C:\\PELK\\LINK.TXT"},
      {"C:\\PELK\\A*.TXT", "Bad file name: C:\\PELK\\A*.TXT"},
      {"C:\\PELK\\A|B", "Bad file name: C:\\PELK\\A|B"},
      {"1:\\X", "Bad file name: 1:\\X"},
      {"", "Bad file name"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(Outcome(c.dos, false), c.expected) << c.dos;
}

TEST_F(PathTest, ResolvesNewNamesAsGivenInExistingFolders) {
  // A last name that does not exist yet keeps the case it was given, as New.Dat does, but one that
  // exists takes the host's spelling, so file.txt gives File.Txt. The folders before it must
  // exist. DANGLE.TXT is refused although its target is missing, since creating a file through the
  // link would put it outside the drive.
  const PathCase cases[] = {
      {"C:\\PELK\\WORK\\New.Dat", "C/PELK/Work/New.Dat"},
      {"c:\\pelk\\work\\file.txt", "C/PELK/Work/File.Txt"},
      {"..\\..\\NEW", "C/NEW"},
      {"C:\\PELK\\NOPE\\NEW.DAT", "Path not found: C:\\PELK\\NOPE\\NEW.DAT"},
      {"C:\\PELK\\OUT\\NEW.DAT", "Permission denied: C:\\PELK\\OUT\\NEW.DAT"},
      {"C:\\PELK\\DANGLE.TXT", "Permission denied: C:\\PELK\\DANGLE.TXT"},
      {"E:\\NEW", "Disk not ready: E:\\NEW"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(Outcome(c.dos, true), c.expected) << c.dos;
}

TEST_F(PathTest, EachDriveKeepsItsOwnCurrentDirectory) {
  EXPECT_EQ(files().CurrentDirectory(), "C:\\PELK");
  // Naming another drive here moves only that drive's directory; the current drive stays C: until
  // ChangeDrive.
  files().ChangeDirectory("D:\\sub");
  EXPECT_EQ(files().CurrentDrive(), 'C');
  EXPECT_EQ(files().CurrentDirectory('D'), "D:\\SUB");
  // A drive letter without a backslash is relative to that drive's own directory, so D:X lands in
  // D:\SUB.
  EXPECT_EQ(files().ResolveForCreate("D:X"), tm_.DriveFolder('D') / "SUB" / "X");
  files().ChangeDirectory("work");
  EXPECT_EQ(files().CurrentDirectory(), "C:\\PELK\\WORK");
  EXPECT_EQ(files().CurrentHostFolder(), tm_.DriveFolder('C') / "PELK" / "Work");
  // WORK2 does not exist: the full path is worked out without asking for the folder.
  EXPECT_EQ(files().FullDosPath("..\\WORK2"), "C:\\PELK\\WORK2");
  files().ChangeDirectory("C:");  // the drive alone names its current directory
  // From C:\PELK\WORK two steps reach the root, and the third stays there.
  files().ChangeDirectory("..\\..\\..");
  EXPECT_EQ(files().CurrentDirectory(), "C:\\");
  files().ChangeDrive('d');
  // D: still has the directory set before it became the current drive.
  EXPECT_EQ(files().CurrentDirectory(), "D:\\SUB");
}

TEST_F(PathTest, RefusedChangesLeaveTheCurrentDirectory) {
  EXPECT_EQ(CodeOf([&] { files().ChangeDirectory("C:\\NOPE"); }), ErrorCode::PathNotFound);
  EXPECT_EQ(CodeOf([&] { files().ChangeDirectory("WORK\\FILE.TXT"); }), ErrorCode::PathNotFound);
  EXPECT_EQ(CodeOf([&] { files().ChangeDirectory(""); }), ErrorCode::PathNotFound);
  EXPECT_EQ(CodeOf([&] { files().ChangeDirectory("F:\\"); }), ErrorCode::DiskNotReady);
  EXPECT_EQ(CodeOf([&] { files().ChangeDirectory("OUT"); }), ErrorCode::PermissionDenied);
  EXPECT_EQ(CodeOf([&] { files().ChangeDrive('F'); }), ErrorCode::DiskNotReady);
  // The folder on the host is spelled Work, so a new folder differing only in case counts as
  // already there.
  EXPECT_EQ(CodeOf([&] { files().MakeDirectory("WORK"); }), ErrorCode::PathFileAccessError);
  // None of the refusals above may have left a partial change behind, so both the directory and
  // the drive are as at the start.
  EXPECT_EQ(files().CurrentDirectory(), "C:\\PELK");
  EXPECT_EQ(files().CurrentDrive(), 'C');
  EXPECT_TRUE(files().FolderExists("work"));
  EXPECT_FALSE(files().FileExists("work"));
  EXPECT_TRUE(files().FileExists("work\\file.txt"));
  // Asking about a drive that is not ready answers false and raises no error, unlike changing to
  // it.
  EXPECT_FALSE(files().FileExists("F:\\X"));
}

// A drive whose folder has gone, or is a file now, is not ready, whatever the path names
// on it and whatever is asked of it.
TEST_F(PathTest, ADriveWhoseFolderIsGoneIsNotReady) {
  // Each use is kept as a function, so the whole list can run once for each way of losing the
  // drive folder.
  const std::pair<const char*, std::function<void()>> uses[] = {
      {"a folder", [&] { files().ResolveExisting("D:\\SUB"); }},
      {"a file in a folder", [&] { files().ResolveExisting("D:\\sub\\X.TXT"); }},
      {"a new file", [&] { files().ResolveForCreate("D:\\NEW.TXT"); }},
      {"the root", [&] { files().ResolveExisting("D:\\"); }},
      {"a search", [&] { files().FindEntries("D:\\*.*"); }},
      {"a deletion", [&] { files().DeleteFiles("D:\\X.TXT"); }},
      {"a change of directory", [&] { files().ChangeDirectory("D:\\SUB"); }},
      {"a new folder", [&] { files().MakeDirectory("D:\\NEW"); }},
  };
  const fs::path drive = tm_.DriveFolder('D');
  for (bool replacedByFile : {false, true}) {
    SCOPED_TRACE(replacedByFile ? "a file in its place" : "removed");
    // In the second round the folder is already gone; remove_all accepts a missing path, so both
    // rounds can begin alike.
    fs::remove_all(drive);
    if (replacedByFile) std::ofstream(drive) << "x";
    for (const auto& [what, use] : uses) EXPECT_EQ(CodeOf(use), ErrorCode::DiskNotReady) << what;
    EXPECT_FALSE(files().FileExists("D:\\X.TXT"));
    EXPECT_FALSE(files().FolderExists("D:\\SUB"));
    fs::remove_all(drive);
  }
}

// A folder without search permission cannot be entered, and says why. Root may enter any
// folder, so the changes are made as an ordinary user.
TEST(ChangeDirectoryTest, AFolderWithoutSearchPermissionCannotBeEntered) {
  testing::TestMachine tm;
  const struct {
    const char* name;
    fs::perms perms;
  } folders[] = {{"SHUT", fs::perms::none},
                 {"READONLY", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read},
                 {"SEARCH", fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec}};
  for (const auto& folder : folders) tm.MakeFolder(std::string("C:\\PELK\\") + folder.name);
  testing::ShareWithOrdinaryUsers(tm.Root());
  // The permissions are narrowed last, after the folders have been made and shared, so that these
  // values are the ones the run meets.
  for (const auto& folder : folders) fs::permissions(tm.Host(std::string("C:\\PELK\\") + folder.name), folder.perms);
  // The run hands back one line per folder as text, and the comparison happens afterwards. A
  // refusal also records the current directory, which must still be C:\PELK.
  const testing::OrdinaryUserRun run = testing::RunAsOrdinaryUser(tm.Root(), [&] {
    std::string outcome;
    for (const auto& folder : folders) {
      try {
        tm->files.ChangeDirectory(folder.name);
        outcome += tm->files.CurrentDirectory() + "\n";
        // Goes back so that the next bare folder name is again looked up in C:\PELK.
        tm->files.ChangeDirectory("\\PELK");
      } catch (const DosError& error) {
        outcome += std::string(error.what()) + " (" + tm->files.CurrentDirectory() + ")\n";
      }
    }
    return outcome;
  });
  // Without an ordinary user the permissions would prove nothing, so the test is skipped, not
  // failed.
  if (!run.ran) GTEST_SKIP() << "needs an ordinary user: " << run.why;
  // Entering a folder takes execute permission, not read: READONLY could be listed but is refused,
  // while SEARCH cannot be listed but is entered.
  EXPECT_EQ(run.result,
            "Permission denied: SHUT (C:\\PELK)\n"
            "Permission denied: READONLY (C:\\PELK)\n"
            "C:\\PELK\\SEARCH\n");
}

// Without drive variables, C: is the nearest folder holding a PELK folder (any case), else
// the working directory; the current directory is the working directory's place in it.
TEST(DefaultDriveTest, IsTheFolderAboveTheWorkingDirectoryHoldingPelk) {
  // The path is made canonical because the working directory is reported with links resolved, and
  // the two are compared as strings. The process number keeps runs at the same time apart.
  fs::path top = fs::canonical(fs::temp_directory_path()) / ("pelk-drive-" + std::to_string(getpid()));
  fs::create_directories(top / "disk" / "Pelk" / "Work");
  fs::create_directories(top / "plain" / "deeper");
  fs::path saved = fs::current_path();
  // A drive variable inherited from the environment would take the place of the search being
  // tested.
  for (char letter = 'C'; letter <= 'Z'; ++letter) unsetenv((std::string("PELK_DRIVE_") + letter).c_str());

  fs::current_path(top / "disk" / "Pelk" / "Work");
  Settings settings = ReadSettings();
  // Drive roots are indexed from A, so C: is entry 2. Going up from Work, the first folder that
  // holds Pelk is disk.
  EXPECT_EQ(settings.driveRoots['C' - 'A'], (top / "disk").string());
  EXPECT_EQ(FileSystem(settings).CurrentDirectory(), "C:\\PELK\\WORK");

  fs::current_path(top / "plain" / "deeper");
  settings = ReadSettings();
  // This holds only while no folder above the temporary one has a PELK folder of its own.
  EXPECT_EQ(settings.driveRoots['C' - 'A'], (top / "plain" / "deeper").string());
  EXPECT_EQ(FileSystem(settings).CurrentDirectory(), "C:\\");

  // The working directory is moved out before the tree under it is removed.
  fs::current_path(saved);
  fs::remove_all(top);
}

}  // namespace
}  // namespace pc

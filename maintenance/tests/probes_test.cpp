// The checker's probes: which failures of a directory change count as "not found", that
// the current directory survives every probe, and the packing list's line rule.
#include <filesystem>
#include <optional>

#include "maintenance/checker_state.h"
#include "maintenance/configured_directory_checks.h"
#include "maintenance/directory_probe.h"
#include "maintenance/packing_list.h"
#include "maintenance/packing_list_file.h"
#include "maintenance/tests/checker_fixture.h"
#include "pc/testing/ordinary_user.h"

namespace pelk::maintenance::testing {
namespace {

struct ProbeCase {
  // A path without a drive is taken from the current directory, so GAMES means C:\PELK\GAMES here.
  const char* path;
  DirectoryProbe outcome;
};

class DirectoryProbes : public ::testing::TestWithParam<ProbeCase> {};

// Each case gets its own machine with the same folders. The outcome is checked first, then the
// current directory of both drives, because a probe that enters a directory has to come back
// whether it succeeds or fails.
TEST_P(DirectoryProbes, SortFailuresAndLeaveTheCurrentDirectories) {
  pc::testing::TestMachine::Options options;
  // Drive D exists for the D:\SUB case. Q is not added, which makes Q:\GAMES a path on a missing
  // drive.
  options.extraDrives = {'D'};
  pc::testing::TestMachine tm(options);
  tm.MakeFolder("C:\\PELK\\GAMES");
  tm.MakeFolder("D:\\SUB");
  tm.MakeFolder("D:\\OTHER");
  const std::filesystem::path outside = tm.Root() / "outside";
  std::filesystem::create_directories(outside);
  // The link sits inside drive C but its target lies outside it. The name exists and still cannot
  // be entered, which must come out as OtherFailure and not as NotFound.
  std::filesystem::create_directory_symlink(outside, tm.Host("C:\\PELK\\LEAK"));
  // This moves drive D's own directory while C stays the current drive. OTHER differs from both
  // the root and SUB, so a probe of D:\SUB that failed to go back would show in the last
  // expectation.
  tm->files.ChangeDirectory("D:\\OTHER");

  EXPECT_EQ(ProbeDirectory(tm.machine(), GetParam().path).outcome, GetParam().outcome);
  EXPECT_EQ(tm->files.CurrentDirectory(), "C:\\PELK");
  EXPECT_EQ(tm->files.CurrentDirectory('D'), "D:\\OTHER");
}

// GAMES exists, so GA* would match it if wildcards were expanded; the expected NotFound pins that
// they are not. An empty path is NotFound too, not the current directory.
INSTANTIATE_TEST_SUITE_P(, DirectoryProbes,
                         ::testing::Values(ProbeCase{"C:\\PELK\\GAMES", DirectoryProbe::Entered},
                                           ProbeCase{"GAMES", DirectoryProbe::Entered},
                                           ProbeCase{"D:\\SUB", DirectoryProbe::Entered},
                                           ProbeCase{"C:", DirectoryProbe::Entered},
                                           ProbeCase{"C:\\PELK\\NONE", DirectoryProbe::NotFound},
                                           ProbeCase{"C:\\PELK\\PELK-CFG.DAT", DirectoryProbe::NotFound},
                                           ProbeCase{"Q:\\GAMES", DirectoryProbe::NotFound},
                                           ProbeCase{"", DirectoryProbe::NotFound},
                                           ProbeCase{"C:\\PELK\\GA*", DirectoryProbe::NotFound},
                                           ProbeCase{"C:\\PELK\\LEAK", DirectoryProbe::OtherFailure}));

// A failure other than "not found" prints a line with the check's severity that names the
// directory and the error, and spoils the verdict.
class OtherFailures : public CheckerTest {
 protected:
  // The name must not exist yet, since creating a link over an existing entry throws. The outside
  // folder may already be there, so several links can share it.
  void LeakOutOfTheDrive(std::string_view dosPath) {
    const std::filesystem::path outside = tm_.Root() / "outside";
    std::filesystem::create_directories(outside);
    std::filesystem::create_directory_symlink(outside, tm_.Host(dosPath));
  }
};

TEST_F(OtherFailures, OfADirectorySettingNameTheDirectoryAndTheError) {
  LayOutGoodInstallation();
  LeakOutOfTheDrive("C:\\PELK\\LEAK");
  records_[2] = Record('L', "C:\\PELK\\LEAK\\");
  records_[5] = Record('Q', "C:\\PELK\\LEAK\\");
  RunCheck();
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "*** Download directory cannot be entered C:\\PELK\\LEAK (Permission denied)",
                            "*   Default Games directory cannot be entered C:\\PELK\\LEAK (Permission denied)",
                        }));
  // This row is expected in colour 14, while the next two tests expect 4, the PC palette's red, on
  // the same row.
  EXPECT_EQ(ColourOfRow(PleaseWaitRow() + 2), 14);  // the directory pass's yellow
  EXPECT_FALSE(NoErrorsDetected());
}

TEST_F(OtherFailures, OfTheWorkDirectoryNameTheError) {
  LayOutGoodInstallation();
  // The good installation already has this folder, and the link needs its name free.
  std::filesystem::remove(tm_.Host("C:\\PELK\\PELKWORK"));
  LeakOutOfTheDrive("C:\\PELK\\PELKWORK");
  RunCheck();
  EXPECT_EQ(Problems(), std::vector<std::string>{"*** PELKWORK directory cannot be entered (Permission denied)"});
  EXPECT_EQ(ColourOfRow(PleaseWaitRow() + 2), 4);
  EXPECT_FALSE(NoErrorsDetected());
}

TEST_F(OtherFailures, OfAGameDirectoryStillTestTheProgramFiles) {
  LayOutGoodInstallation();
  LeakOutOfTheDrive("C:\\PELK\\LEAK");
  // The record has fixed-width fields: one letter, then 20, 8 and 33 characters, 62 in all.
  Add('I', "N" + Padded("A GAME", 20) + Padded("CHESS", 8) + Padded("C:\\PELK\\LEAK\\", 33));
  RunCheck();
  // The failed directory does not end the check of the game: the program files are still looked
  // for under the directory joined with CHESS, and the empty link target has none.
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "*** Directory - C:\\PELK\\LEAK",
                            "    cannot be entered for game - CHESS    (Permission denied)",
                            "*** No .BAT, .EXE or .COM exists for game - C:\\PELK\\LEAK\\CHESS",
                        }));
  EXPECT_EQ(ColourOfRow(PleaseWaitRow() + 2), 4);
}

// Folders an ordinary user may not enter (root may enter any): as that user, the checker
// names them instead of passing them.
TEST_F(OtherFailures, FoldersThatCannotBeEnteredAreReported) {
  LayOutGoodInstallation();
  WriteConfig();
  // Sharing comes before the permissions are taken away, so that the two folders end up closed.
  pc::testing::ShareWithOrdinaryUsers(tm_.Root());
  for (const char* folder : {"C:\\PELK\\DOWNLOAD", "C:\\PELK\\PELKWORK"})
    std::filesystem::permissions(tm_.Host(folder), std::filesystem::perms::none);
  // The report is built inside the run and comes back as one string. The verdict is appended only
  // when no errors were detected, so the exact comparison below also proves that the verdict was
  // spoiled.
  const pc::testing::OrdinaryUserRun run = pc::testing::RunAsOrdinaryUser(tm_.Root(), [&] {
    RunConfigCheck(tm_.machine());
    std::string report;
    for (const std::string& line : Problems()) report += line + "\n";
    return report + (NoErrorsDetected() ? "No errors detected." : "");
  });
  // Without a run there is no report to compare, so the skip must precede the expectation.
  if (!run.ran) GTEST_SKIP() << "needs an ordinary user: " << run.why;
  EXPECT_EQ(run.result,
            "*** Download directory cannot be entered C:\\PELK\\DOWNLOAD (Permission denied)\n"
            "*** PELKWORK directory cannot be entered (Permission denied)\n");
}

TEST(DirectoryCheck, BlankValueIsBadAndNotFound) {
  pc::testing::TestMachine tm;
  CheckerState state(tm.machine());
  // The value is 79 blanks. It counts as not found, and even this one-star message sets the status
  // to BAD.
  CheckDirectoryExists(state, std::string(79, ' '), 'Q');
  EXPECT_EQ(state.CheckStatus, "BAD");
  EXPECT_EQ(tm.RowTrimmed(1), "*   Default Games directory not found");
}

struct LineCase {
  const char* line;
  // No value means that the line names no file.
  std::optional<std::string> entry;
};

class PackingListLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(PackingListLines, NameAFileOnlyWhenIndentedByFourBlanks) {
  EXPECT_EQ(PackingListEntry(GetParam().line), GetParam().entry);
}

// Exactly four blanks must precede the name: three or five give no entry, and a tab does not count
// as blanks. Trailing blanks are cut, inner ones stay, and one character is enough for a name.
INSTANTIATE_TEST_SUITE_P(, PackingListLines,
                         ::testing::Values(LineCase{"    PELK-CFG.DAT", "PELK-CFG.DAT"},
                                           LineCase{"    NPH.FCE   ", "NPH.FCE"},
                                           LineCase{"    FACES\\NPH.FCE", "FACES\\NPH.FCE"},
                                           LineCase{"    TWO WORDS", "TWO WORDS"},
                                           LineCase{"    X", "X"},
                                           LineCase{"     INDENTED.DAT", std::nullopt},
                                           LineCase{"   THREE.DAT", std::nullopt},
                                           LineCase{"UNINDENTED.DAT", std::nullopt},
                                           LineCase{"        ", std::nullopt},
                                           LineCase{"", std::nullopt},
                                           LineCase{"\tTAB.DAT", std::nullopt}));

TEST(SuppliedPackingList, NamesEachPackedFileAndNothingElse) {
  pc::testing::TestMachine tm;
  WritePackingList(tm.machine());
  pc::TextInput list(tm->files, kPackingListPath);
  std::vector<std::string> named;
  while (!list.AtEnd())
    if (std::optional<std::string> entry = PackingListEntry(list.ReadLine())) named.push_back(*entry);
  // The comparison covers order and repeats as well: the written list must name the packed files
  // in the order of kPackedFiles.
  EXPECT_EQ(named, std::vector<std::string>(kPackedFiles.begin(), kPackedFiles.end()));
}

TEST(SuppliedPackingList, PassesTheCheckWhereThePackedFilesAre) {
  pc::testing::TestMachine tm;
  WritePackingList(tm.machine());
  // Only absent files are added, so those the machine already has keep their contents. A single
  // byte is enough for the check to pass.
  for (std::string_view file : kPackedFiles)
    if (!tm.Exists("C:\\PELK\\" + std::string(file))) tm.WriteFile("C:\\PELK\\" + std::string(file), "x");
  CheckerState state(tm.machine());
  CheckPackingList(state);
  EXPECT_EQ(state.CheckStatus, "OK");
  // One deletion separates the two checks, which share the same state, so it alone turns OK into
  // BAD. The message gives the bare file name without its directory.
  tm.machine().files.DeleteFiles("C:\\PELK\\GRAFIX.002");
  CheckPackingList(state);
  EXPECT_EQ(state.CheckStatus, "BAD");
  EXPECT_EQ(tm.RowTrimmed(1), "** Required file absent : GRAFIX.002");
}

}  // namespace
}  // namespace pelk::maintenance::testing

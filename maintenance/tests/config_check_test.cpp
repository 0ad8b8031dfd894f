// The checker's report: its frame, each problem's line and colour, and the verdict.
#include <functional>

#include "maintenance/tests/checker_fixture.h"

namespace pelk::maintenance::testing {
namespace {

// Stated again instead of taken from report_lines.h, so that a changed colour value there makes
// these tests fail.
constexpr int kRed = 4, kLightGrey = 7, kYellow = 14, kBrightWhite = 15;

using CheckerReport = CheckerTest;

// Row() gives a string indexed from 0, while CellAt counts columns from 1: substr(14, 52) covers
// columns 15 to 66, and the closing box that starts at index 13 is looked up at column 14.
TEST_F(CheckerReport, PassingInstallationShowsTheFrameAndNoErrors) {
  LayOutGoodInstallation();
  RunCheck();
  // The bytes are CP437 line-drawing characters: DA, BF, C0 and D9 are the corners, C4 the
  // horizontal and B3 the vertical line. The width of 52 is 50 line characters and two corners.
  EXPECT_EQ(tm_.Row(1).substr(14, 52), "\xDA" + std::string(50, '\xC4') + "\xBF");
  EXPECT_EQ(tm_.Row(3).substr(14, 52), "\xC0" + std::string(50, '\xC4') + "\xD9");
  EXPECT_EQ(ColourOfRow(1), kBrightWhite);
  EXPECT_EQ(tm_.CellAt(4, 11).fg, kYellow);
  EXPECT_EQ(tm_.Row(6).substr(13, 54), "\xB3 Severity Rating : *   - PELK can run.              \xB3");
  EXPECT_EQ(tm_.Row(7).substr(13, 54), "\xB3                   **  - PELK may have difficulties.\xB3");
  EXPECT_EQ(tm_.Row(8).substr(13, 54), "\xB3                   *** - PELK will fail.            \xB3");
  EXPECT_EQ(tm_.RowTrimmed(10), "Please wait a moment, beginning search.");
  EXPECT_EQ(ColourOfRow(10), kLightGrey);
  // Row 11 belongs to the "Please wait" line and row 12 stands before the verdict. With a problem
  // found, its line would take row 12 and push the rest down, which is the layout that Problems()
  // relies on.
  EXPECT_EQ(tm_.RowTrimmed(11), "");
  EXPECT_EQ(tm_.RowTrimmed(12), "");
  EXPECT_EQ(tm_.RowTrimmed(13), "No errors detected.");
  EXPECT_EQ(ColourOfRow(13), kLightGrey);
  EXPECT_EQ(tm_.Row(15).substr(13, 53), "\xB3 PELK Config check complete, press RETURN to exit. \xB3");
  EXPECT_EQ(tm_.CellAt(15, 14).fg, kBrightWhite);
}

// Nothing is laid out here, so most other checks would fail if they ran. The single problem line
// shows that an empty file ends the checking early.
TEST_F(CheckerReport, MissingConfigurationIsNotSetUpAndIsLeftEmpty) {
  RunConfigCheck(tm_.machine());
  EXPECT_EQ(tm_.RowTrimmed(12), "*** PELK Config file not set up at all!");
  EXPECT_EQ(ColourOfRow(12), kRed);
  EXPECT_EQ(tm_.RowTrimmed(13), "");
  // Row 12 holds the one problem and row 13 is empty, so a box that starts at 14 leaves no room
  // for a further line.
  EXPECT_EQ(ClosingBoxRow(), 14);
  EXPECT_FALSE(NoErrorsDetected());
  // Loading creates the missing file, and the run must leave it at zero length.
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\PELK-CFG.DAT"), "");
}

TEST_F(CheckerReport, WaitsForReturnAndDropsOtherKeys) {
  LayOutGoodInstallation();
  // There is no ENTER in this script, so the checker uses up all three keys and is still waiting
  // when the script ends, which surfaces as ProgramEnd.
  tm_.SetKeys("x{EXT 72}{ESC}");
  WriteConfig();
  EXPECT_THROW(RunConfigCheck(tm_.machine()), pc::ProgramEnd);  // the script ran out first
  // The same kind of stray keys followed by ENTER must end normally. The configuration written for
  // the first run is still on the disk and serves again.
  tm_.SetKeys("x{EXT 72}{ENTER}");
  EXPECT_NO_THROW(RunConfigCheck(tm_.machine()));
}

// One spoilt piece of the installation and the lines it gives, in order.
struct ProblemCase {
  // Also used as the test's name by the generator below, so it must be unique and hold only
  // characters that googletest accepts in names.
  std::string name;
  // Runs after the good layout and before the configuration is written, so changes to the records
  // reach the file. The good records stand at fixed indices: 0 is kind A, 1 is B, 2 is L, 3 is M,
  // 4 is P and 5 is Q.
  std::function<void(CheckerTest&, pc::testing::TestMachine&, std::vector<std::string>&)> spoil;
  // Empty when the installation must still pass; the test then expects the verdict "No errors
  // detected."
  std::vector<std::string> lines;
  // Not looked at when lines is empty, which is why those cases give 0.
  int colour;  // of the first line
};

// googletest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the object's raw bytes.
void PrintTo(const ProblemCase& problem, std::ostream* out) { *out << problem.name; }

class CheckerProblems : public CheckerTest, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(CheckerProblems, ReportsEachProblemWithItsSeverity) {
  LayOutGoodInstallation();
  // The machine and the records are passed as arguments because they are protected members, which
  // the lambdas in the table could not reach through the fixture.
  GetParam().spoil(*this, tm_, records_);
  RunCheck();
  // Compares the whole list, so an extra, missing or misplaced line fails the case as well.
  EXPECT_EQ(Problems(), GetParam().lines);
  if (GetParam().lines.empty()) {
    EXPECT_TRUE(NoErrorsDetected());
  } else {
    EXPECT_FALSE(NoErrorsDetected());
    EXPECT_EQ(ColourOfRow(PleaseWaitRow() + 2), GetParam().colour);
  }
}

using T = pc::testing::TestMachine;
using R = std::vector<std::string>;

// Lays the fields out as CheckGameFiles reads them: flag at position 1, name at 2 to 21, program
// at 22 to 29, directory at 30 to 62. Padded also cuts, so an overlong argument cannot shift the
// fields behind it.
std::string Game(std::string_view program, std::string_view dir, char flag = 'N') {
  return std::string(1, flag) + Padded("A GAME", 20) + Padded(program, 8) + Padded(dir, 33) + "N";
}

// Lines from CheckDirectoryExists are expected in yellow because that check prints in the colour
// set last; the other checks set red themselves. Expected lines carry no trailing blanks, since
// the rows are read back trimmed.
const ProblemCase kProblemCases[] = {
    {"MissingDownloadDirectory",
     [](CheckerTest&, T&, R& r) { r[2] = Record('L', "C:\\PELK\\NOPE\\"); },
     {"*** Download directory not found C:\\PELK\\NOPE"}, kYellow},
    {"MissingUploadDirectory",
     [](CheckerTest&, T&, R& r) { r[3] = Record('M', "C:\\PELK\\NOUP\\"); },
     {"*** Upload directory not found C:\\PELK\\NOUP"}, kYellow},
    {"MissingFacesDirectory",  // the faces are then looked for there too
     [](CheckerTest&, T&, R& r) { r[4] = Record('P', "C:\\PELK\\NOFACE\\"); },
     {"**  Faces directory not found C:\\PELK\\NOFACE",
      "*** Cannot find C:\\PELK\\NOFACE\\NPY.FCE in faces directory - copy from \\PELK",
      "*** Cannot find C:\\PELK\\NOFACE\\NPH.FCE in faces directory - copy from \\PELK"}, kYellow},
    {"MissingDefaultGameDirectory",
     [](CheckerTest&, T&, R& r) { r[5] = Record('Q', "C:\\PELK\\NOGAMES\\"); },
     {"*   Default Games directory not found C:\\PELK\\NOGAMES"}, kYellow},
    {"BlankDirectoryValue",
     [](CheckerTest&, T&, R& r) { r[2] = Record('L', ""); },
     {"*** Download directory not found"}, kYellow},
    {"MissingDriveOfADirectory",
     [](CheckerTest&, T&, R& r) { r[3] = Record('M', "Q:\\UP\\"); },
     {"*** Upload directory not found Q:\\UP"}, kYellow},
    {"DriveRootDirectoryIsTestedWithoutItsBackslash",
     [](CheckerTest&, T&, R& r) { r[5] = Record('Q', "C:\\"); }, {}, 0},
    {"SeveralFaceDirectoriesAreEachCheckedAndTheLastServes",
     [](CheckerTest&, T&, R& r) { r.insert(r.begin() + 4, Record('P', "C:\\PELK\\OLD\\")); },
     {"**  Faces directory not found C:\\PELK\\OLD"}, kYellow},
    {"GameDirectoryMissing",
     [](CheckerTest&, T&, R& r) { r.push_back(Record('I', Game("CHESS", "C:\\PELK\\CHESS\\"))); },
     {"*** Directory - C:\\PELK\\CHESS", "    does not exist for game - CHESS"}, kRed},
    {"GameWithoutProgramFile",
     [](CheckerTest&, T&, R& r) { r.push_back(Record('I', Game("CHESS", "C:\\PELK\\GAMES\\"))); },
     {"*** No .BAT, .EXE or .COM exists for game - C:\\PELK\\GAMES\\CHESS"}, kRed},
    {"GameWithOnlyItsComFilePasses",
     [](CheckerTest&, T& tm, R& r) {
       // The last extension tried, so the two failures before it must not count against the game.
       tm.WriteFile("C:\\PELK\\GAMES\\CHESS.COM", "c");
       r.push_back(Record('I', Game("CHESS", "C:\\PELK\\GAMES\\")));
     },
     {}, 0},
    {"GameWithBlankProgramName",
     [](CheckerTest&, T&, R& r) { r.push_back(Record('I', Game("", "C:\\PELK\\GAMES\\"))); },
     {"*** No .BAT, .EXE or .COM exists for game - C:\\PELK\\GAMES\\"}, kRed},
    {"GameInADriveRootIsTestedWhole",
     [](CheckerTest&, T& tm, R& r) {
       // The root keeps its backslash both in the probe and in the file name, which becomes
       // C:\ROOTGAME.EXE.
       tm.WriteFile("C:\\ROOTGAME.EXE", "e");
       r.push_back(Record('I', Game("ROOTGAME", "C:\\")));
     },
     {}, 0},
    {"DeletedGameIsNotChecked",
     [](CheckerTest&, T&, R& r) { r.push_back(Record('I', Game("CHESS", "C:\\NONE\\", 'Y'))); }, {}, 0},
    {"CurrentPlayerBehindAnotherRecord",
     [](CheckerTest&, T&, R& r) { std::swap(r[0], r[1]); },
     {"*** Current player is not defined"}, kRed},
    {"NoCurrentPlayer",
     [](CheckerTest&, T&, R& r) { r.erase(r.begin()); },
     {"*** Current player is not defined"}, kRed},
    {"DeletedRecordBeforeTheCurrentPlayerIsDropped",
     [](CheckerTest&, T&, R& r) { r.insert(r.begin(), Record('C', "YOLD FACE")); }, {}, 0},
    {"SecondCurrentPlayerRecordDoesNotCount",
     [](CheckerTest&, T&, R& r) { r.push_back(Record('A', "NOBODY")); }, {}, 0},
    {"CurrentPlayerDiffersInCase",
     [](CheckerTest&, T&, R& r) { r[1] = Record('B', "NJohn Smith"); },
     {"*** Current player is not a valid home player"}, kRed},
    {"CurrentPlayerDiffersInBlanks",
     [](CheckerTest&, T&, R& r) { r[1] = Record('B', "N JOHN SMITH"); },
     {"*** Current player is not a valid home player"}, kRed},
    {"HomePlayerWithBlankFlag",
     [](CheckerTest&, T&, R& r) { r[1] = Record('B', " JOHN SMITH"); },
     {"*** Current player is not a valid home player"}, kRed},
    {"HomePlayerDeleted",
     [](CheckerTest&, T&, R& r) { r[1] = Record('B', "YJOHN SMITH"); },
     {"*** Current player is not a valid home player"}, kRed},
    {"BothStockFacesMissing",
     [](CheckerTest&, T& tm, R&) {
       // The wildcard takes both NPY.FCE and NPH.FCE.
       tm.machine().files.DeleteFiles("C:\\PELK\\FACES\\NP?.FCE");
     },
     {"*** Cannot find C:\\PELK\\FACES\\NPY.FCE in faces directory - copy from \\PELK",
      "*** Cannot find C:\\PELK\\FACES\\NPH.FCE in faces directory - copy from \\PELK"}, kRed},
    {"FaceWithBlankFileName",
     [](CheckerTest&, T&, R& r) { r.push_back(Record('C', "NBOB")); },
     {"*   Face file name blank for BOB"}, kRed},
    {"FaceFileMissing",
     [](CheckerTest&, T&, R& r) { r.push_back(Record('C', "N" + Padded("BOB", 25) + "BOBFACE")); },
     // the face name is printed as stored, all 25 characters, so this line wraps
     {"**  Cannot find face file C:\\PELK\\FACES\\BOBFACE.FCE for BOB", ""}, kRed},
    {"FaceFilePresent",
     [](CheckerTest&, T& tm, R& r) {
       tm.WriteFile("C:\\PELK\\FACES\\BOBFACE.FCE", "f");
       r.push_back(Record('C', "N" + Padded("BOB", 25) + "BOBFACE"));
     },
     {}, 0},
    {"LongFaceDirectoryIsUsedWhole",
     [](CheckerTest&, T& tm, R& r) {
       const std::string dir = "C:\\PELK\\FACES\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEF\\";  // 47 characters
       for (const char* file : {"NPY.FCE", "NPH.FCE", "BOBFACE.FCE"}) tm.WriteFile(dir + file, "f");
       r[4] = Record('P', dir);
       r.push_back(Record('C', "N" + Padded("BOB", 25) + "BOBFACE"));
     },
     {}, 0},
    {"LongFaceDirectoryWithoutItsFaces",
     [](CheckerTest&, T& tm, R& r) {
       tm.MakeFolder("C:\\PELK\\FACES\\ABCDEFGH\\ABCDEFGH\\ABCDEF");
       // The first 35 characters of the directory end in \ABC, and NPH.FCE put straight behind
       // them gives this file's name. A directory cut at that width would therefore find the face,
       // and the second expected message would be absent.
       tm.WriteFile("C:\\PELK\\FACES\\ABCDEFGH\\ABCDEFGH\\ABCNPH.FCE", "cut to 35 characters, this would pass");
       r[4] = Record('P', "C:\\PELK\\FACES\\ABCDEFGH\\ABCDEFGH\\ABCDEF\\");
     },
     // each line wraps after 80 columns
     {"*** Cannot find C:\\PELK\\FACES\\ABCDEFGH\\ABCDEFGH\\ABCDEF\\NPY.FCE in faces director", "y - copy from \\PELK",
      "*** Cannot find C:\\PELK\\FACES\\ABCDEFGH\\ABCDEFGH\\ABCDEF\\NPH.FCE in faces director", "y - copy from \\PELK"},
     kRed},
    {"NoFaceDirectoryLooksInTheCurrentDirectory",
     [](CheckerTest&, T& tm, R& r) {
       // Only NPY.FCE is put into the current directory, so the absence of a message for it proves
       // that the search went there, while NPH.FCE is still reported by its bare name.
       tm.WriteFile("C:\\PELK\\NPY.FCE", "y");
       r.erase(r.begin() + 4);
     },
     {"*** Cannot find NPH.FCE in faces directory - copy from \\PELK", "**  Faces directory not defined"}, kRed},
    {"WorkDirectoryMissing",
     [](CheckerTest&, T& tm, R&) { std::filesystem::remove(tm.Host("C:\\PELK\\PELKWORK")); },
     {"*** PELKWORK directory NOT found."}, kRed},
    {"PackingListMissing",
     [](CheckerTest&, T& tm, R&) { tm.machine().files.DeleteFiles("C:\\PELK\\PACKLIST.DOC"); },
     {"*   Unable to check PACKLIST.DOC, cannot find this file"}, kRed},
    {"PackedFileAbsent",
     [](CheckerTest&, T& tm, R&) {
       // Only the first and last lines name a file. MISSING.DAT loses its trailing blanks;
       // INDENTED.DAT has a fifth blank where a non-blank must stand; the third line has no
       // indent; the fourth is empty once trimmed. README.TXT, with no line end behind it, exists
       // and so gives no message.
       tm.WriteFile("C:\\PELK\\PACKLIST.DOC", "    MISSING.DAT  \r\n     INDENTED.DAT\r\nNOTINDENTED.DAT\r\n    \r\n    README.TXT");
     },
     {"** Required file absent : MISSING.DAT"}, kRed},
    {"NoDirectoryRecords",
     [](CheckerTest&, T& tm, R& r) {
       // Without a kind P record the stock faces are looked for in the current directory, so they
       // are put there to keep their messages out of the expected lines.
       tm.WriteFile("C:\\PELK\\NPY.FCE", "y");
       tm.WriteFile("C:\\PELK\\NPH.FCE", "h");
       // Keeps only the kind A and B records, so the current player still passes.
       r.resize(2);
     },
     {"*** Download directory not defined", "*** Upload directory not defined",
      "**  Faces directory not defined", "*   Default game directory not defined"},
     kRed},
    {"MissingDirectoryIsStillDefined",
     [](CheckerTest&, T&, R& r) { r[2] = Record('L', "C:\\NONE\\"); },
     {"*** Download directory not found C:\\NONE"}, kYellow},
};

INSTANTIATE_TEST_SUITE_P(, CheckerProblems, ::testing::ValuesIn(kProblemCases),
                         [](const auto& info) { return info.param.name; });

// Files too short for a whole record count as set up but hold no record.
class ShortConfiguration : public CheckerTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShortConfiguration, HoldsNoRecordButIsSetUp) {
  LayOutGoodInstallation();
  records_.clear();
  // With the records cleared, the tail is the whole file. Its filler is the letter of the download
  // directory kind, yet that directory must still be reported as not defined.
  WriteConfig(std::string(static_cast<std::size_t>(GetParam()), 'L'));
  // Called directly because RunCheck would write the configuration again without the tail.
  RunConfigCheck(tm_.machine());
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "*** Current player is not defined",
                            "*** Cannot find NPY.FCE in faces directory - copy from \\PELK",
                            "*** Cannot find NPH.FCE in faces directory - copy from \\PELK",
                            "*** Download directory not defined",
                            "*** Upload directory not defined",
                            "**  Faces directory not defined",
                            "*   Default game directory not defined",
                        }));
}

INSTANTIATE_TEST_SUITE_P(, ShortConfiguration, ::testing::Values(1, 40, 41, 79));

// Several problems at once come in the order of the checks: directories, games, current
// player, stock faces, face files, work directory, packing list, undefined directories.
TEST_F(CheckerReport, ChecksRunInTheirOrder) {
  LayOutGoodInstallation();
  // One letter longer than the current player's name, so a comparison by prefix would wrongly
  // accept it.
  records_[1] = Record('B', "NJOHN SMITHS");
  // Added ahead of the game record but expected behind it in the report, which shows that the
  // order comes from the checks and not from the file.
  Add('C', "NBOB");
  Add('I', "N" + Padded("A GAME", 20) + Padded("CHESS", 8) + Padded("C:\\PELK\\CHESS\\", 33));
  records_[2] = Record('L', "C:\\PELK\\NOPE\\");
  // The two records added above went to the end, so index 5 is still the kind Q record.
  records_.erase(records_.begin() + 5);  // no kind Q
  tm_.machine().files.DeleteFiles("C:\\PELK\\FACES\\NPH.FCE");
  // std::filesystem::remove deletes a directory only while it is empty, and throws otherwise.
  std::filesystem::remove(tm_.Host("C:\\PELK\\PELKWORK"));
  tm_.machine().files.DeleteFiles("C:\\PELK\\PACKLIST.DOC");
  RunCheck();
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "*** Download directory not found C:\\PELK\\NOPE",
                            "*** Directory - C:\\PELK\\CHESS",
                            "    does not exist for game - CHESS",
                            "*** Current player is not a valid home player",
                            "*** Cannot find C:\\PELK\\FACES\\NPH.FCE in faces directory - copy from \\PELK",
                            "*   Face file name blank for BOB",
                            "*** PELKWORK directory NOT found.",
                            "*   Unable to check PACKLIST.DOC, cannot find this file",
                            "*   Default game directory not defined",
                        }));
  // Nine lines are expected, on rows first to first + 8. Only the download directory's line is
  // yellow; the loop covers the eight red ones and names the row that fails.
  const int first = PleaseWaitRow() + 2;
  EXPECT_EQ(ColourOfRow(first), kYellow);
  for (int row = first + 1; row < first + 9; ++row) EXPECT_EQ(ColourOfRow(row), kRed) << row;
}

TEST_F(CheckerReport, PartialLastRecordIsNotRead) {
  LayOutGoodInstallation();
  // Six whole records and 60 bytes make 540 bytes, or 6.75 records. If the last piece were read,
  // its directory C:\NOWHERE would be reported as not found.
  WriteConfig(Record('L', "C:\\NOWHERE\\").substr(0, 60));
  RunConfigCheck(tm_.machine());
  EXPECT_TRUE(Problems().empty());
  EXPECT_TRUE(NoErrorsDetected());
}

TEST_F(CheckerReport, DeletedRecordsOfUncheckedKindsAreHarmless) {
  LayOutGoodInstallation();
  // The leading Y is the flag that marks a deleted record in the face, game and home player cases
  // above. Whatever becomes of these records on loading, they must add no line to the report.
  for (char kind : {'N', 'S', 'T', 'E', 'R'}) Add(kind, "YWHATEVER");
  RunCheck();
  EXPECT_TRUE(NoErrorsDetected());
}

}  // namespace
}  // namespace pelk::maintenance::testing

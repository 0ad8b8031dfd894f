// The viewer's start: the usage and refusal screens, the list of matches, the file opened
// for a single match or a chosen one, and the ways out.
#include <string>

#include "viewer/file_chooser.h"
#include "viewer/tests/viewer_test_support.h"

namespace pelk::viewer::testing {
namespace {

using pc::testing::TestMachine;

// Starts the viewer with different command tails and folders and checks which way it takes: a
// usage or refusal screen with status 1, the chooser, a file opened directly, or the end with
// status 0. The status from RunViewer tells the way out, and kScriptEnded marks a run that was
// still waiting for a key. Two tests call BuildFileList on a ViewerState of their own to see the
// list itself, and one calls DirectoryPart alone.
TEST(ViewerStart, NoArgumentShowsTheUsageScreen) {
  TestMachine tm(TextOptions());
  // A tail of nothing but blanks counts as no argument.
  EXPECT_EQ(RunViewer(tm, "   "), 1);
  EXPECT_EQ(tm.RowTrimmed(1), std::string(kTitle));
  EXPECT_EQ(tm.CellAt(1, 1).bg, 1);
  EXPECT_EQ(tm.RowTrimmed(2), "");
  EXPECT_EQ(tm.RowTrimmed(3), "Options : PAGEVU <WildCard>");
  EXPECT_EQ(tm.RowTrimmed(4), "Example :        *.*");
  EXPECT_EQ(tm.RowTrimmed(5), "                 *.TXT");
  EXPECT_EQ(tm.RowTrimmed(6), "                 C:\\WINDOWS\\*.DOC");
  EXPECT_EQ(tm.CellAt(3, 1).fg, 15);
  EXPECT_EQ(tm.CellAt(3, 1).bg, 0);
}

struct RefusalCase {
  int files;
  std::string message;
};

class ViewerRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ViewerRefusal, ShowsItsMessage) {
  TestMachine tm(TextOptions());
  // One digit place means no padding, so the names run F1.TXT, F2.TXT and on; for 0 no file is
  // written. The lower-case wildcard below must still match them.
  WriteNumberedFiles(tm, GetParam().files, "F", 1);
  EXPECT_EQ(RunViewer(tm, "*.txt"), 1);
  EXPECT_EQ(tm.RowTrimmed(1), std::string(kTitle));
  EXPECT_EQ(tm.RowTrimmed(3), GetParam().message);
}

// 901 is the first count refused; the 900 still accepted has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerRefusal,
    ::testing::Values(RefusalCase{0, "Invalid, File(s) not found."},
                      RefusalCase{901, "Invalid, PAGEVU can only sopprt upto 900 files at any one time."},
                      RefusalCase{1500, "Invalid, PAGEVU can only sopprt upto 900 files at any one time."}));

TEST(ViewerStart, CountingStopsPastNineHundredAndOne) {
  TestMachine tm(TextOptions());
  WriteNumberedFiles(tm, 950, "F", 1);
  ViewerState v(tm.machine());
  v.WildcardSpec = "*.TXT";
  BuildFileList(v);
  // 901 is enough to know that the limit of 900 is passed, so the rest of the 950 files go
  // uncounted and MatchCount may be lower than the true total.
  EXPECT_EQ(v.MatchCount, 901);
}

TEST(ViewerStart, OnlyRegularFilesAreListed) {
  TestMachine tm(TextOptions());
  tm.WriteFile("C:\\PELK\\A.TXT", "a\r\n");
  // The folder's name fits the wildcard, so only its kind can keep it off the list.
  tm.MakeFolder("C:\\PELK\\B.TXT");
  ViewerState v(tm.machine());
  v.WildcardSpec = "*.TXT";
  BuildFileList(v);
  ASSERT_EQ(v.MatchCount, 1);
  // Names are held padded with blanks to 12 characters, the length of the longest 8.3 name.
  EXPECT_EQ(v.MatchList[0], "A.TXT       ");
}

TEST(ViewerStart, NineHundredFilesGiveTheChooserWhoseEndShowsTheLastPage) {
  TestMachine tm(TextOptions("{END}"));
  // Three places make name order and number order agree: F002 comes before F010, whereas F2 would
  // sort after F10.
  WriteNumberedFiles(tm, 900, "F", 3);
  EXPECT_EQ(RunViewer(tm, "*.TXT"), kScriptEnded);
  // The last page holds F811 to F900, 90 names: 18 rows from 4 to 21 in five columns, the fifth
  // starting at column 65.
  EXPECT_EQ(tm.Row(4).substr(0, 12), "F811.TXT    ");
  EXPECT_EQ(tm.Row(21).substr(64, 12), "F900.TXT    ");
  EXPECT_EQ(tm.CellAt(21, 65).bg, 4);
  EXPECT_EQ(tm.Row(2).substr(54, 23), "Filename : F900.TXT    ");
}

TEST(ViewerStart, SingleMatchIsViewedAtOnceAndEscEndsInGraphicsMode) {
  TestMachine tm(TextOptions("{ESC}"));
  tm.WriteFile("C:\\PELK\\ONLY.TXT", "hello\r\n");
  // With a single match there is no chooser to return to, so Esc in the view ends the program.
  EXPECT_EQ(RunViewer(tm, "only.txt"), 0);
  EXPECT_EQ(tm->screen.Mode(), pc::ScreenMode::Graphics640x350);
}

TEST(ViewerStart, SingleMatchShowsItsFirstPage) {
  TestMachine tm(TextOptions());
  tm.WriteFile("C:\\PELK\\ONLY.TXT", "hello\r\n");
  EXPECT_EQ(RunViewer(tm, "ONLY.TXT"), kScriptEnded);
  EXPECT_EQ(tm->screen.Mode(), pc::ScreenMode::Text80x25);
  EXPECT_EQ(PageRow(tm, 1), "hello");
}

struct FolderCase {
  std::string wildcard;
  std::string expected;
};

TEST(ViewerStart, DirectoryPartOfAWildcard) {
  for (const FolderCase& c : {FolderCase{"*.TXT", ""}, FolderCase{"C:\\DOCS\\*.TXT", "C:\\DOCS\\"},
                              FolderCase{"DOCS\\*.TXT", "DOCS\\"}, FolderCase{"A:*.TXT", "A:"},
                              FolderCase{"A:\\", "A:\\"}, FolderCase{"C:/DOCS/*.TXT", "C:/DOCS/"},
                              FolderCase{"DOCS/*.TXT", "DOCS/"}, FolderCase{"C:\\DOCS/*.TXT", "C:\\DOCS/"},
                              FolderCase{"C:/DOCS\\*.TXT", "C:/DOCS\\"}, FolderCase{"A:/", "A:/"}})
    EXPECT_EQ(DirectoryPart(c.wildcard), c.expected) << c.wildcard;
}

// The chosen file is opened in the folder it was listed from, on whatever drive.
TEST(ViewerStart, WildcardWithFolderOrDriveOpensTheListedFile) {
  for (std::string wildcard : {"DOCS\\*.TXT", "C:\\PELK\\DOCS\\*.TXT", "A:*.TXT", "A:", "DOCS/*.TXT",
                               "C:/PELK/DOCS/*.TXT", "C:/PELK/DOCS/ONE.TXT", "A:/"}) {
    TestMachine::Options options = TextOptions();
    options.extraDrives = {'A'};
    TestMachine tm(options);
    // Wildcards starting with A go to the added drive; the others all name the same DOCS folder,
    // relative or in full.
    const std::string folder = wildcard[0] == 'A' ? "A:\\" : "C:\\PELK\\DOCS\\";
    if (folder[0] == 'C') tm.MakeFolder("C:\\PELK\\DOCS");
    tm.WriteFile(folder + "ONE.TXT", "from the folder\r\n");
    // This has the same name but other text, so a folder part lost on opening would show up as the
    // wrong line.
    tm.WriteFile("C:\\PELK\\ONE.TXT", "from the current folder\r\n");
    EXPECT_EQ(RunViewer(tm, wildcard), kScriptEnded) << wildcard;
    EXPECT_EQ(PageRow(tm, 1), "from the folder") << wildcard;
  }
}

TEST(ViewerStart, EmptyChosenFileDoesNotExistAndStaysOnDisk) {
  TestMachine tm(TextOptions("{ENTER}"));
  tm.WriteFile("C:\\PELK\\A.TXT", "");
  // A second match is needed, because a single one would be opened without the chooser that Enter
  // answers.
  tm.WriteFile("C:\\PELK\\B.TXT", "b\r\n");
  EXPECT_EQ(RunViewer(tm, "*.TXT"), 1);
  // The name keeps its padding to 12 characters, hence the eight blanks after A.TXT.
  EXPECT_EQ(tm.RowTrimmed(1), "File A.TXT        does not exist.");
  EXPECT_TRUE(tm.Exists("C:\\PELK\\A.TXT"));
  EXPECT_EQ(tm->screen.Mode(), pc::ScreenMode::Text80x25);
}

TEST(ViewerStart, EscInAViewReopensTheChooserOnTheSameName) {
  TestMachine tm(TextOptions("{DOWN}{DOWN}{ENTER}{ESC}"));
  for (char c : std::string("ABCD")) tm.WriteFile(std::string("C:\\PELK\\") + c + ".TXT", std::string(1, c) + "\r\n");
  // Two Downs go from A on row 4 to C on row 6, Enter views it, and after Esc the keys run out in
  // the chooser.
  EXPECT_EQ(RunViewer(tm, "*.TXT"), kScriptEnded);
  EXPECT_EQ(tm.Row(6).substr(0, 12), "C.TXT       ");
  EXPECT_EQ(tm.CellAt(6, 1).bg, 4);
  // A marked row 4 would mean that the chooser had started again at the first name.
  EXPECT_EQ(tm.CellAt(4, 1).bg, 0);
}

TEST(ViewerStart, EscInTheChooserEndsInGraphicsMode) {
  TestMachine tm(TextOptions("{ESC}"));
  tm.WriteFile("C:\\PELK\\A.TXT", "a");
  tm.WriteFile("C:\\PELK\\B.TXT", "b");
  EXPECT_EQ(RunViewer(tm, "*.TXT"), 0);
  EXPECT_EQ(tm->screen.Mode(), pc::ScreenMode::Graphics640x350);
}

}  // namespace
}  // namespace pelk::viewer::testing

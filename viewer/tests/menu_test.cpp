// The menu: its screen, the search text, another file with its retries.
#include <string>

#include "viewer/screen_pieces.h"
#include "viewer/tests/viewer_test_support.h"

namespace pelk::viewer::testing {
namespace {

using pc::testing::TestMachine;

// Row 23 from column 2 starts with text.
void ExpectPrompt(const TestMachine& tm, std::string_view text) {
  // Row strings count from 0 and screen columns from 1, so index 1 is column 2. Whatever follows
  // the text on the row is not compared.
  EXPECT_EQ(tm.Row(23).substr(1, text.size()), text);
}

// Holds characters only; two screens that differ just in colour give the same text.
std::string ScreenText(const TestMachine& tm) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += tm.Row(row) + "\n";
  return text;
}

TEST(ViewerMenu, ShowsItsBoxAndEntries) {
  TestMachine tm(TextOptions("{F1}"));
  tm.WriteFile("C:\\PELK\\F.TXT", NumberedLines(30));
  EXPECT_EQ(RunViewer(tm, "F.TXT"), kScriptEnded);
  EXPECT_EQ(tm.Row(5).substr(19, 40), "\xda" + std::string(38, '\xc4') + "\xbf");
  EXPECT_EQ(tm.Row(18).substr(19, 40), "\xc0" + std::string(38, '\xc4') + "\xd9");
  // The box covers columns 20 to 59; the two shade characters after it, in columns 60 and 61, are
  // its shadow. The shadow below, on row 19, is shifted one column to the right of the box.
  EXPECT_EQ(tm.Row(6).substr(19, 42), "\xb3" + std::string(38, ' ') + "\xb3\xb1\xb1");
  EXPECT_EQ(tm.Row(19).substr(20, 40), std::string(40, '\xb1'));
  EXPECT_EQ(tm.Row(7).substr(28, 21), "PAGEVU v1.0 Main Menu");
  EXPECT_EQ(tm.Row(9).substr(24, 30), "F) Find Upper\\Lower Case Match");
  EXPECT_EQ(tm.Row(10).substr(24, 27), "V) View & Read Another File");
  EXPECT_EQ(tm.Row(11).substr(24, 25), "P) Print Current Document");
  for (int row = 12; row <= 15; ++row) EXPECT_EQ(tm.Row(row).substr(24, 30), "?) Reserved for future release");
  EXPECT_EQ(tm.Row(16).substr(24, 12), "X) EXIT Menu");
  // CellAt counts columns from 1, so column 25 is the key letter of an entry and column 28 the
  // first letter of its text, here the E of EXIT.
  EXPECT_EQ(tm.CellAt(16, 25).fg, 12);
  EXPECT_EQ(tm.CellAt(16, 28).fg, 4);
  EXPECT_EQ(tm.CellAt(12, 28).fg, 3);
  EXPECT_EQ(tm.CellAt(9, 28).fg, 11);
  EXPECT_EQ(tm.CellAt(5, 20).fg, 14);
  EXPECT_EQ(tm.CellAt(5, 20).bg, 1);
  EXPECT_EQ(tm.CellAt(6, 61).fg, 1);
  EXPECT_EQ(tm->speaker.Log().size(), 1u);
}

TEST(ViewerMenu, EscOrXLeavesTheScreenAsItWas) {
  for (std::string close : {"{ESC}", "x", "X"}) {
    TestMachine before(TextOptions("{DOWN}"));
    TestMachine after(TextOptions("{DOWN}{F1}q?" + close));
    for (TestMachine* tm : {&before, &after}) {
      tm->WriteFile("C:\\PELK\\F.TXT", NumberedLines(30));
      EXPECT_EQ(RunViewer(*tm, "F.TXT"), kScriptEnded);
    }
    EXPECT_EQ(ScreenText(after), ScreenText(before)) << close;
  }
}

TEST(ViewerMenu, SearchTextIsSetShownAndCleared) {
  TestMachine tm(TextOptions("{F1}Fhello"));
  tm.WriteFile("C:\\PELK\\F.TXT", "say Hello\r\n");
  // The script ends before Enter, which leaves the prompt on the screen with the text in lower
  // case as typed; the upper case form appears only after Enter, in the second run below.
  EXPECT_EQ(RunViewer(tm, "F.TXT"), kScriptEnded);
  ExpectPrompt(tm, "Current string is : <Blank>, enter new string : ? hello");
  EXPECT_EQ(tm.CellAt(9, 25).fg, 14);
  EXPECT_TRUE(tm.CellAt(9, 25).blink);
  EXPECT_EQ(tm.CellAt(9, 25).bg, 4);

  tm.SetKeys("{F1}Fhello{ENTER}");
  tm.WriteFile("C:\\PELK\\F.TXT", "say Hello\r\n");
  EXPECT_EQ(RunViewer(tm, "F.TXT"), kScriptEnded);
  ExpectPrompt(tm, "Search string has been set to : HELLO, Press any key.");
  // The hint takes columns 62 to 80, the right end of the row, clear of the message, which ends at
  // column 54.
  EXPECT_EQ(tm.Row(23).substr(61, 19), " Use F2 for search ");
  EXPECT_TRUE(tm.CellAt(23, 62).blink);
  EXPECT_EQ(tm.RowTrimmed(9), "");  // the menu is gone while the message shows
}

TEST(ViewerMenu, SearchTextKeepsForTheNextSettingAndAnEmptyLineClearsIt) {
  TestMachine tm(TextOptions("{F1}Fhello{ENTER}x{F1}F"));
  tm.WriteFile("C:\\PELK\\F.TXT", "say Hello\r\n");
  EXPECT_EQ(RunViewer(tm, "F.TXT"), kScriptEnded);
  ExpectPrompt(tm, "Current string is : HELLO, enter new string : ? ");

  tm.SetKeys("{F1}Fhello{ENTER}x{F1}F{ENTER}");
  EXPECT_EQ(RunViewer(tm, "F.TXT"), kScriptEnded);
  // Column 5 of page row 1 is the H of Hello, which would have the red background if the search
  // text were still set.
  EXPECT_EQ(tm.CellAt(4, 5).bg, 0);  // no highlight is left
  EXPECT_EQ(PageRow(tm, 1), "say Hello");
  ExpectPrompt(tm, kKeysLine);
}

struct AnotherFileCase {
  std::string name;
  std::string keys;       // after "{F1}V"
  std::string row23;      // row 23 from column 2 when the script ends
  std::string pageRow1;   // the page shown
};

class AnotherFile : public ::testing::TestWithParam<AnotherFileCase> {};

TEST_P(AnotherFile, AsksAgainOrOpensIt) {
  const AnotherFileCase& c = GetParam();
  TestMachine tm(TextOptions("{DOWN}{F1}V" + c.keys));
  tm.WriteFile("C:\\PELK\\F.TXT", NumberedLines(30));
  tm.WriteFile("C:\\PELK\\OTHER.TXT", "the other file\r\n");
  tm.WriteFile("C:\\PELK\\EMPTY.TXT", "");
  tm.MakeFolder("C:\\PELK\\AFOLDER");
  EXPECT_EQ(RunViewer(tm, "F.TXT"), kScriptEnded);
  ExpectPrompt(tm, c.row23);
  EXPECT_EQ(PageRow(tm, 1), c.pageRow1);
}

const std::string kKeys(kKeysLine.substr(0, 20));
const std::string kAskName = "Enter Filename for display : ? ";
const std::string kError = "An error has occured while accessing the given filename. Continue (N/y) ?";

// The two questions treat Enter differently, and the cases check both. For a missing file (Y/n)
// Enter asks for a name again, while for a bad folder (N/y) Enter gives up and brings the keys
// line back. A zero-length file and a folder both count as missing, not as errors.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnotherFile,
    ::testing::Values(
        AnotherFileCase{"Asked", "", kAskName, "LINE 2"},
        AnotherFileCase{"Opened", "other.txt{ENTER}", kKeys, "the other file"},
        AnotherFileCase{"EmptyNameGivesUp", "{ENTER}", kKeys, "LINE 2"},
        AnotherFileCase{"Missing", "nosuch.txt{ENTER}", "File NOSUCH.TXT does not exist. Try again (Y/n) ?",
                        "LINE 2"},
        AnotherFileCase{"EmptyFileIsMissing", "empty.txt{ENTER}",
                        "File EMPTY.TXT does not exist. Try again (Y/n) ?", "LINE 2"},
        AnotherFileCase{"FolderIsNoFile", "afolder{ENTER}", "File AFOLDER does not exist. Try again (Y/n) ?",
                        "LINE 2"},
        AnotherFileCase{"MissingEnterAsksAgain", "nosuch.txt{ENTER}{ENTER}", kAskName, "LINE 2"},
        AnotherFileCase{"MissingThenOpened", "nosuch.txt{ENTER}yother.txt{ENTER}", kKeys,
                        "the other file"},
        AnotherFileCase{"MissingNoKeepsThePage", "nosuch.txt{ENTER}n", kKeys, "LINE 2"},
        AnotherFileCase{"BadFolder", "nofolder\\x.txt{ENTER}", kError, "LINE 2"},
        AnotherFileCase{"BadDrive", "q:x.txt{ENTER}", kError, "LINE 2"},
        AnotherFileCase{"BadFolderEnterGivesUp", "nofolder\\x.txt{ENTER}{ENTER}", kKeys,
                        "LINE 2"},
        AnotherFileCase{"BadFolderRetried", "nofolder\\x.txt{ENTER}Yother.txt{ENTER}", kKeys,
                        "the other file"}),
    [](const auto& info) { return info.param.name; });

// The missing-file question is written over the typed line: no bar is drawn first, so what
// was typed past the end of the question stays.
TEST(AnotherFile, MissingFileQuestionIsWrittenOverTheTypedLine) {
  // The 15 blanks make the typed line longer than the question that replaces it. The question has
  // 49 characters and ends at column 50, so columns 51 to 57 still show typed blanks on blue. The
  // blanks are trimmed from the name, which is why the question shows it without them.
  TestMachine tm(TextOptions("{F1}Vnosuch.txt" + std::string(15, ' ') + "{ENTER}"));
  tm.WriteFile("C:\\PELK\\F.TXT", NumberedLines(30));
  EXPECT_EQ(RunViewer(tm, "F.TXT"), kScriptEnded);
  const std::string question = "File NOSUCH.TXT does not exist. Try again (Y/n) ?";
  ExpectPrompt(tm, question);
  // The typed blanks end at column 57 ("Enter Filename for display : ? " and 25 characters).
  for (int column = int(question.size()) + 2; column <= 57; ++column) {
    EXPECT_EQ(tm.CellAt(23, column).ch, ' ') << column;
    EXPECT_EQ(tm.CellAt(23, column).bg, 1) << column;
  }
  // The first column after the typed text still has the full block of the bar drawn before the
  // name was asked for.
  EXPECT_EQ(tm.CellAt(23, 58).ch, 219);
  EXPECT_EQ(tm.CellAt(23, 2).fg, 15);
  EXPECT_EQ(tm.CellAt(23, 2).bg, 1);
}

TEST(AnotherFile, KeepsTheSearchTextAndEscThenReturnsToTheChooser) {
  // Enter opens A.TXT, the first name in the chooser, and the search text is set there, before
  // OTHER.TXT is opened from the menu. Esc must then lead back to the chooser with the cursor
  // still on A.TXT, although another file was shown last.
  TestMachine tm(TextOptions("{ENTER}{F1}Fother{ENTER}x{F1}Vother.txt{ENTER}{ESC}"));
  tm.WriteFile("C:\\PELK\\A.TXT", "a\r\n");
  tm.WriteFile("C:\\PELK\\B.TXT", "b\r\n");
  tm.WriteFile("C:\\PELK\\OTHER.TXT", "the other file\r\n");
  ViewerTuning tuning;
  EXPECT_EQ(RunViewer(tm, "*.TXT", tuning), kScriptEnded);
  EXPECT_EQ(tm.Row(4).substr(0, 12), "A.TXT       ");  // the chooser again
  EXPECT_EQ(tm.CellAt(4, 1).bg, 4);

  // The same keys without the Esc, so that the run ends on the page of OTHER.TXT. The highlight
  // there shows that the text set in A.TXT was carried over to the new file.
  tm.SetKeys("{ENTER}{F1}Fother{ENTER}x{F1}Vother.txt{ENTER}");
  EXPECT_EQ(RunViewer(tm, "*.TXT", tuning), kScriptEnded);
  EXPECT_EQ(PageRow(tm, 1), "the other file");
  EXPECT_EQ(tm.CellAt(4, 5).bg, 4);  // OTHER highlighted
  EXPECT_EQ(tm.Row(2).substr(0, 20), "Filename : OTHER.TXT");
}

}  // namespace
}  // namespace pelk::viewer::testing

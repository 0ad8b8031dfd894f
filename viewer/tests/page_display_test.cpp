// The view's frame, first page, end-of-file bar and highlighting.
#include <algorithm>
#include <limits>
#include <string>

#include "viewer/page_display.h"
#include "viewer/tests/viewer_test_support.h"

namespace pelk::viewer::testing {
namespace {

using pc::testing::TestMachine;

// Runs the viewer on files written to a test machine and compares the screen with exact text and
// colours. Apart from the counter test, each test builds the machine with its key script, writes
// the file, calls RunViewer and then reads rows, because the screen stays as it was when the keys
// ran out. The counter test draws the frame by itself, as some of its totals are far beyond any
// file a test could write. CellAt counts rows and columns from 1, while substr offsets count from
// 0, so offset 52 is column 53.
struct FirstPageCase {
  // GoogleTest takes this as the suffix of the test's name, so it must be unique within the suite
  // and hold only letters, digits and underscores.
  std::string name;
  std::string bytes;
  int lastTextRow;   // page rows 1..lastTextRow hold the lines
  bool eofBar;       // the bar on screen row 21
};

class FirstPage : public ::testing::TestWithParam<FirstPageCase> {};

TEST_P(FirstPage, ShowsTheLinesAndTheEndOfFileBar) {
  const FirstPageCase& c = GetParam();
  TestMachine tm(TextOptions());
  tm.WriteFile("C:\\PELK\\F.TXT", c.bytes);
  EXPECT_EQ(RunViewer(tm, "F.TXT"), kScriptEnded);
  for (int row = 1; row <= c.lastTextRow; ++row) EXPECT_EQ(PageRow(tm, row), "LINE " + std::to_string(row));
  // Page row 18 is left out because it is screen row 21, where either the bar or an eighteenth
  // line stands. With 3 lines this checks rows 4 to 17; with 18 lines the loop does not run.
  for (int row = c.lastTextRow + 1; row <= 17; ++row) EXPECT_EQ(PageRow(tm, row), "") << row;
  if (c.eofBar) {
    EXPECT_EQ(tm.Row(21), EofBar());
    EXPECT_EQ(tm.CellAt(21, 40).fg, 14);
    EXPECT_EQ(tm.CellAt(21, 40).bg, 4);
  } else {
    EXPECT_EQ(PageRow(tm, 18), "LINE 18");
  }
}

// The three line ends must count alike, and a last line without one is still a line. Seventeen and
// Eighteen sit on either side of the limit: 17 lines leave page row 18 to the bar, 18 lines fill
// the page.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstPage,
    ::testing::Values(FirstPageCase{"CrLf", NumberedLines(3), 3, true},
                      FirstPageCase{"Cr", NumberedLines(3, "\r"), 3, true},
                      FirstPageCase{"Lf", NumberedLines(3, "\n"), 3, true},
                      FirstPageCase{"NoLastEnd", "LINE 1\r\nLINE 2\r\nLINE 3", 3, true},
                      FirstPageCase{"Seventeen", NumberedLines(17), 17, true},
                      FirstPageCase{"Eighteen", NumberedLines(18), 18, false},
                      FirstPageCase{"Thirty", NumberedLines(30), 18, false}),
    [](const auto& info) { return info.param.name; });

TEST(ViewerFrame, ShowsTheNameAfterEitherSeparator) {
  // The relative form starts from C:\PELK, so all three name the same file.
  for (std::string path : {"DOCS/README.TXT", "C:/PELK/DOCS/README.TXT", "C:\\PELK/DOCS\\README.TXT"}) {
    TestMachine tm(TextOptions());
    tm.MakeFolder("C:\\PELK\\DOCS");
    tm.WriteFile("C:\\PELK\\DOCS\\README.TXT", NumberedLines(30));
    EXPECT_EQ(RunViewer(tm, path), kScriptEnded) << path;
    // The 22 characters take in one blank after the name, so a folder left in front of it or
    // letters left behind it would fail.
    EXPECT_EQ(tm.Row(2).substr(0, 22), "Filename : README.TXT ") << path;
  }
}

TEST(ViewerFrame, ShowsNameSizeCounterAndMenuKey) {
  TestMachine tm(TextOptions());
  tm.MakeFolder("C:\\PELK\\DOCS");
  tm.WriteFile("C:\\PELK\\DOCS\\README.TXT", NumberedLines(30));
  EXPECT_EQ(RunViewer(tm, "DOCS\\README.TXT"), kScriptEnded);
  const std::string row = tm.Row(2);
  EXPECT_EQ(row.substr(0, 22), "Filename : README.TXT ");
  // 30 lines make 9 of 8 bytes and 21 of 9 bytes, 72 + 189 = 261, right-aligned in eight places.
  EXPECT_EQ(row.substr(24, 20), "File Size! :     261");
  EXPECT_EQ(row.substr(45, 6), "Line :");
  EXPECT_EQ(row.substr(52, 13), "     1/    30");
  EXPECT_EQ(row.substr(68, 11), "(F1) - Menu");
  EXPECT_EQ(tm.CellAt(2, 1).fg, 12);
  EXPECT_EQ(tm.CellAt(2, 12).fg, 15);
  // Column 59 is the slash between the two numbers, which has the colour of the labels and not
  // that of the name.
  EXPECT_EQ(tm.CellAt(2, 59).fg, 12);
  EXPECT_EQ(tm.CellAt(2, 70).fg, 15);
  EXPECT_EQ(tm.CellAt(2, 79).bg, 1);
  EXPECT_EQ(tm.Row(1).substr(19, kTitle.size()), kTitle);
  EXPECT_EQ(tm.CellAt(1, 20).fg, 14);
  EXPECT_EQ(tm.RowTrimmed(3), "");
  EXPECT_EQ(tm.RowTrimmed(22), "");
}

TEST(ViewerFrame, CapsTheSizeAt999999) {
  TestMachine tm(TextOptions());
  tm.WriteFile("C:\\PELK\\BIG.TXT", std::string(1234567, 'x'));
  EXPECT_EQ(RunViewer(tm, "BIG.TXT"), kScriptEnded);
  // 1,234,567 would need nine places, and the field has eight.
  EXPECT_EQ(tm.Row(2).substr(24, 20), "File Size! : 999,999");
}

TEST(ViewerFrame, CounterOfMoreThan99999LinesIsWrittenWithoutCommas) {
  TestMachine tm(TextOptions("{END}"));
  tm.WriteFile("C:\\PELK\\BIG.TXT", std::string(123456, '\n'));
  EXPECT_EQ(RunViewer(tm, "BIG.TXT"), kScriptEnded);
  // End puts the last line on page row 17 and leaves row 18 to the bar: 123456 - 16 = 123440. With
  // commas the pair would take 15 columns instead of 13.
  EXPECT_EQ(tm.Row(2).substr(52, 13), "123440/123456");
  EXPECT_EQ(tm.Row(2).substr(68, 11), "(F1) - Menu");
}

struct CounterCase {
  std::int64_t top, total;
  std::string shown;  // columns 52-68 of row 2
};

// Whatever the total, the counter stays between "Line :" and "(F1) - Menu"; totals whose
// two numbers do not fit whole are shown in thousands, millions, ... alike.
TEST(ViewerFrame, CounterOfAnyTotalKeepsTheLabelsWhole) {
  const std::int64_t most = std::numeric_limits<std::int64_t>::max();
  // Two numbers and a slash share 17 columns, which leaves eight characters a side. 99999999 still
  // goes whole; 100000000 has nine digits and moves both numbers to thousands, cut and not
  // rounded, so 99999999 gives 99999k. 10000000000 would be 10000000k, nine characters, hence
  // 10000M, and a top line of 1 falls to 0M.
  for (const CounterCase& c : {CounterCase{1, 30, "      1/    30   "}, CounterCase{12345, 99999, " 12,345/99,999   "},
                               CounterCase{1, 100000, "      1/100000   "},
                               CounterCase{1234567, 99999999, " 1234567/99999999"},
                               CounterCase{99999999, 100000000, "  99999k/100000k "},
                               CounterCase{523117204, 1073741824, " 523117k/1073741k"},
                               CounterCase{1, 10000000000, "     0M/10000M   "},
                               CounterCase{most, most, "9223372T/9223372T"}}) {
    TestMachine tm(TextOptions());
    ViewerState v(tm.machine());
    v.ViewedPath = "F.TXT";
    // The frame brings the labels and the counter is written over it, so a counter that is too
    // wide shows up as a damaged label.
    DrawViewerFrame(v);
    WriteLineCounter(tm->screen, c.top, c.total, true);
    std::string row = tm.Row(2);
    std::replace(row.begin(), row.end(), '\xdb', ' ');  // the bar under the text
    EXPECT_EQ(row.substr(45, 6), "Line :") << c.total;
    EXPECT_EQ(row.substr(51, 17), c.shown) << c.total;
    EXPECT_EQ(row.substr(68, 11), "(F1) - Menu") << c.total;
  }
}

TEST(PageRows, LongAndShortLinesAndEveryByteAsItsGlyph) {
  TestMachine tm(TextOptions());
  // Bell, backspace, tab, an escape sequence and 0x1A, the old DOS end-of-file mark, must appear
  // as characters and neither move the cursor nor end the text. The length 10 counts bytes: seven
  // \x escapes and the three characters [2J.
  const std::string glyphs = std::string("\x01\x07\x08\x09\x1b[2J\x1a\xdb", 10);
  tm.WriteFile("C:\\PELK\\F.TXT", std::string(80, 'a') + "\r\n" + "abc\r\n" + std::string(100, 'b') + "\r\n" +
                                      glyphs + "\r\n");
  EXPECT_EQ(RunViewer(tm, "F.TXT"), kScriptEnded);
  EXPECT_EQ(tm.Row(4), std::string(80, 'a'));
  EXPECT_EQ(tm.Row(5), "abc" + std::string(77, ' '));
  EXPECT_EQ(tm.Row(6), std::string(80, 'b'));  // a longer line is cut at column 80
  EXPECT_EQ(PageRow(tm, 4), glyphs);
  // The line end after the last line opens no further line.
  EXPECT_EQ(PageRow(tm, 5), "");
}

struct HighlightCase {
  std::string line;
  std::string search;
  // This may be shorter than the line; columns past its end are expected to be plain.
  std::string marked;  // per column of the line: '^' highlighted
};

class Highlighting : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(Highlighting, MarksEveryOccurrenceInItsOwnLetters) {
  const HighlightCase& c = GetParam();
  TestMachine tm(TextOptions("{F1}F" + c.search + "{ENTER}x"));
  tm.WriteFile("C:\\PELK\\F.TXT", c.line + "\r\n");
  EXPECT_EQ(RunViewer(tm, "F.TXT"), kScriptEnded);
  // All 80 columns are checked, also those past the end of the line, so a mark spilling to the
  // right is caught.
  for (std::size_t i = 0; i < 80; ++i) {
    const pc::Cell cell = tm.CellAt(4, int(i) + 1);
    const bool marked = i < c.marked.size() && c.marked[i] == '^';
    EXPECT_EQ(cell.bg, marked ? 4 : 0) << "column " << i + 1;
    EXPECT_EQ(cell.blink, marked) << "column " << i + 1;
    if (i < c.line.size()) {
      EXPECT_EQ(char(cell.ch), c.line[i]);
    }
  }
}

// Matches may overlap: aa is found in xAAAx at columns 2 and 3, which together mark columns 2 to
// 4. Letter case is ignored both ways, and a text that does not occur marks nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Highlighting,
    ::testing::Values(HighlightCase{"xAAAx", "aa", ".^^^"},
                      HighlightCase{"xaBx", "AB", ".^^"},
                      HighlightCase{"Hello, hello, HELLO", "hello", "^^^^^..^^^^^..^^^^^"},
                      HighlightCase{"nothing here", "zz", ""},
                      // a match running past column 80 is cut there
                      HighlightCase{std::string(78, '.') + "abcd", "ABCD", std::string(78, '.') + "^^"}));

}  // namespace
}  // namespace pelk::viewer::testing

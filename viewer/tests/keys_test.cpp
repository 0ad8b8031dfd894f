// The moves through a file and the search.
#include <string>

#include "viewer/screen_pieces.h"
#include "viewer/tests/viewer_test_support.h"

namespace pelk::viewer::testing {
namespace {

using pc::testing::TestMachine;

// Keys after F2: the search polls the keyboard between batches, and finds no key here.
const std::string kF2 = "{F2}{IDLE 1000000}";

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key;
  return keys;
}

// The number on page row 1 ("LINE n" gives n), 0 for a row without a line.
int TopShown(const TestMachine& tm) {
  const std::string row = PageRow(tm, 1);
  return row.rfind("LINE ", 0) == 0 ? std::stoi(row.substr(5)) : 0;
}

struct MoveCase {
  std::string name;
  int lines;
  std::string keys;
  int top;           // the line on page row 1 afterwards
  int eofScreenRow;  // where the end-of-file bar is (0: none)
};

class ViewerMoves : public ::testing::TestWithParam<MoveCase> {};

// The line index in blocks of a few lines, whose starts are rescanned on every page.
LineIndexShape SmallIndex() { return {3, 20, 5}; }

TEST_P(ViewerMoves, ShowTheExpectedPage) {
  const MoveCase& c = GetParam();
  for (const LineIndexShape& shape : {LineIndexShape{}, SmallIndex()}) {
    TestMachine tm(TextOptions(c.keys));
    tm.WriteFile("C:\\PELK\\F.TXT", NumberedLines(c.lines));
    ViewerTuning tuning;
    tuning.index = shape;
    EXPECT_EQ(RunViewer(tm, "F.TXT", tuning), kScriptEnded);
    EXPECT_EQ(TopShown(tm), c.top);
    for (int row = 4; row <= 21; ++row)
      EXPECT_EQ(tm.Row(row) == EofBar(), row == c.eofScreenRow) << "row " << row;
    if (c.eofScreenRow != 0) {
      EXPECT_EQ(PageRow(tm, c.eofScreenRow - 4), "LINE " + std::to_string(c.lines));
    }
    EXPECT_EQ(tm.Row(2).substr(52, 13), FormatGrouped(c.top, 6) + "/" + FormatGrouped(c.lines, 6));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerMoves,
    ::testing::Values(
        MoveCase{"PgDnFromTheTop", 30, "{PGDN}", 14, 21},
        MoveCase{"PgDnOnTheLastPage", 30, "{PGDN}{PGDN}", 14, 21},
        MoveCase{"PgDnFromLine13", 30, Repeat("{DOWN}", 12) + "{PGDN}", 14, 21},
        MoveCase{"PgDnInTheMiddle", 60, "{PGDN}", 19, 0},
        MoveCase{"DownStopsAtTheEndBar", 30, "{END}{DOWN}{DOWN}", 14, 21},
        MoveCase{"DownMoves", 30, "{DOWN}{DOWN}", 3, 0},
        MoveCase{"UpStopsAtLineOne", 30, "{UP}", 1, 0},
        MoveCase{"PgUpStopsAtLineOne", 30, "{DOWN}{DOWN}{PGUP}", 1, 0},
        MoveCase{"PgUp", 60, "{PGDN}{PGDN}{PGUP}", 19, 0},
        MoveCase{"Home", 60, "{END}{HOME}", 1, 0},
        MoveCase{"EndOfEighteenLines", 18, "{END}", 2, 21},
        MoveCase{"FewerThanEighteenLinesIgnoreMoves", 17, "{PGDN}{END}{DOWN}{F2}", 1, 21},
        // Far past the 16,383 lines a short index would hold.
        MoveCase{"EndOfALongFile", 20000, "{END}", 19984, 21},
        MoveCase{"PgDnToTheEndOfALongFile", 20000, "{END}{PGUP}{PGDN}{PGDN}", 19984, 21}),
    [](const auto& info) { return info.param.name; });

struct SearchCase {
  std::string name;
  int lines;
  std::string lastLine;  // replaces the last line
  std::string keys;      // after the search text is set to "NEEDLE"
  int top;
  int eofScreenRow;
  std::string row23;     // the start of row 23 after column 1
  std::size_t batch = 7; // bytes searched between polls: many batches, some ending in a line
};

class ViewerSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(ViewerSearch, EndsOnTheExpectedPage) {
  const SearchCase& c = GetParam();
  for (const LineIndexShape& shape : {LineIndexShape{}, SmallIndex()}) {
    TestMachine tm(TextOptions("{F1}Fneedle{ENTER}x" + c.keys));
    std::string text = NumberedLines(c.lines - 1) + c.lastLine + "\r\n";
    tm.WriteFile("C:\\PELK\\F.TXT", text);
    ViewerTuning tuning;
    tuning.searchBatchBytes = c.batch;
    tuning.index = shape;
    EXPECT_EQ(RunViewer(tm, "F.TXT", tuning), kScriptEnded);
    EXPECT_EQ(PageRow(tm, 1).substr(0, std::min<std::size_t>(PageRow(tm, 1).size(), 5)),
              c.top == c.lines ? c.lastLine.substr(0, 5) : "LINE ");
    if (c.top != c.lines) {
      EXPECT_EQ(TopShown(tm), c.top);
    }
    for (int row = 4; row <= 21; ++row)
      EXPECT_EQ(tm.Row(row) == EofBar(), row == c.eofScreenRow) << "row " << row;
    for (int row = c.eofScreenRow + 1; c.eofScreenRow != 0 && row <= 21; ++row) {
      EXPECT_EQ(tm.RowTrimmed(row), "") << row;
    }
    EXPECT_EQ(tm.Row(23).substr(1, c.row23.size()), c.row23);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerSearch,
    ::testing::Values(
        // Found in the last line: it stands on page row 1 with the bar below it.
        SearchCase{"FoundInTheLastLine", 40, "the neeDLE", kF2, 40, 5,
                   "Search string : NEEDLE found. Press any key."},
        SearchCase{"FoundThenDownDoesNothing", 40, "the neeDLE", kF2 + "x{DOWN}", 40, 5, std::string(kKeysLine)},
        SearchCase{"FoundThenEnd", 40, "the neeDLE", kF2 + "x{END}", 24, 21, std::string(kKeysLine)},
        SearchCase{"FoundThenEndKeyActsAtOnce", 40, "the neeDLE", kF2 + "{END}", 24, 21, std::string(kKeysLine)},
        SearchCase{"FoundAfterALongFile", 20000, "needle", kF2, 20000, 5,
                   "Search string : NEEDLE found. Press any key.", 4096},
        SearchCase{"NotFound", 40, "LINE 40", kF2, 40, 5,
                   "End of file, search string : NEEDLE has not been found. Press any key."},
        SearchCase{"NotFoundThenTheFirstPage", 40, "LINE 40", kF2 + "x", 1, 0, std::string(kKeysLine)},
        SearchCase{"FromTheFoundLineOn", 40, "needle", kF2 + kF2, 40, 5,
                   "End of file, search string : NEEDLE has not been found. Press any key."}),
    [](const auto& info) { return info.param.name; });

TEST(ViewerSearch, FindsTheNextLineAndHighlightsIt) {
  TestMachine tm(TextOptions("{F1}Fneedle{ENTER}x" + kF2 + "x" + kF2));
  std::string text = NumberedLines(50);
  text.replace(text.find("LINE 7\r"), 6, "LINE 7 Needle");
  text.replace(text.find("LINE 30\r"), 7, "LINE 30 needle");
  tm.WriteFile("C:\\PELK\\F.TXT", text);
  EXPECT_EQ(RunViewer(tm, "F.TXT"), kScriptEnded);
  EXPECT_EQ(PageRow(tm, 1), "LINE 30 needle");
  EXPECT_EQ(tm.CellAt(4, 9).bg, 4);
  EXPECT_EQ(tm.CellAt(4, 8).bg, 0);
  EXPECT_EQ(tm.Row(2).substr(52, 6), "    30");
}

TEST(ViewerSearch, AKeyStopsTheSearchWhereItIs) {
  // The search polls the keyboard between batches: after two empty polls the third finds
  // a key, with two batches of 8 lines (of 9 bytes) tried.
  TestMachine tm(TextOptions("{F1}Fneedle{ENTER}x{F2}{IDLE 2}{ESC}"));
  std::string text;
  for (int n = 10; n < 99; ++n) text += "LINE " + std::to_string(n) + "\r\n";
  tm.WriteFile("C:\\PELK\\F.TXT", text);
  ViewerTuning tuning;
  tuning.searchBatchBytes = 72;
  EXPECT_EQ(RunViewer(tm, "F.TXT", tuning), kScriptEnded);  // Esc only stopped the search
  EXPECT_EQ(PageRow(tm, 1), "LINE 26");
  EXPECT_EQ(tm.Row(2).substr(52, 6), "    17");
  EXPECT_EQ(tm.Row(23).substr(1, kKeysLine.size()), kKeysLine);
}

TEST(ViewerSearch, EmptySearchTextDoesNothing) {
  TestMachine tm(TextOptions("{DOWN}{F2}"));
  tm.WriteFile("C:\\PELK\\F.TXT", NumberedLines(40));
  EXPECT_EQ(RunViewer(tm, "F.TXT"), kScriptEnded);
  EXPECT_EQ(TopShown(tm), 2);
}

}  // namespace
}  // namespace pelk::viewer::testing

// The chooser: its moves over 10, 50, 100 and 900 names, and its grid.
#include <string>
#include <vector>

#include "viewer/file_chooser.h"
#include "viewer/tests/viewer_test_support.h"

namespace pelk::viewer::testing {
namespace {

using pc::testing::TestMachine;
namespace key = pc::key;

struct MoveCase {
  int count;
  int first, cursor;        // before
  std::vector<int> keys;    // extended key codes
  int wantFirst, wantCursor;
};

class ChooserMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ChooserMove, LeavesFirstAndCursor) {
  const MoveCase& c = GetParam();
  TestMachine tm(TextOptions());
  ViewerState v(tm.machine());
  v.MatchCount = c.count;
  v.MatchList.assign(c.count, std::string(12, ' '));
  v.ChooserFirst = c.first;
  v.ChooserCursor = c.cursor;
  for (int code : c.keys) MoveChooser(v, key::Extended(code));
  EXPECT_EQ(v.ChooserFirst, c.wantFirst);
  EXPECT_EQ(v.ChooserCursor, c.wantCursor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooserMove,
    ::testing::Values(
        // 10 names: Left and Right do nothing; Down stops at the last name.
        MoveCase{10, 1, 5, {key::kLeft}, 1, 5}, MoveCase{10, 1, 5, {key::kRight}, 1, 5},
        MoveCase{10, 1, 10, {key::kDown}, 1, 10}, MoveCase{10, 1, 1, {key::kUp}, 1, 1},
        MoveCase{10, 1, 3, {key::kEnd}, 1, 10}, MoveCase{10, 1, 7, {key::kHome}, 1, 1},
        // 50 names: End, then Left three times: names 32, 14, 1.
        MoveCase{50, 1, 1, {key::kEnd}, 1, 50}, MoveCase{50, 1, 50, {key::kLeft}, 1, 32},
        MoveCase{50, 1, 32, {key::kLeft}, 1, 14}, MoveCase{50, 1, 14, {key::kLeft}, 1, 1},
        MoveCase{50, 1, 1, {key::kRight, key::kRight}, 1, 37},
        MoveCase{50, 1, 37, {key::kRight}, 1, 50},
        // 100 names: Right from slot 80 moves the page a column; from 82 it goes to the end.
        MoveCase{100, 1, 80, {key::kRight}, 19, 80}, MoveCase{100, 1, 82, {key::kRight}, 11, 90},
        MoveCase{100, 1, 90, {key::kDown}, 2, 90}, MoveCase{100, 2, 1, {key::kUp}, 1, 1},
        MoveCase{100, 11, 90, {key::kDown}, 11, 90}, MoveCase{100, 19, 5, {key::kLeft}, 1, 5},
        MoveCase{100, 5, 10, {key::kLeft}, 1, 1}, MoveCase{100, 11, 90, {key::kHome}, 1, 1},
        // 900 names: End shows names 811-900.
        MoveCase{900, 1, 1, {key::kEnd}, 811, 90}));

TEST(ChooserGrid, FillsFiveColumnsOfEighteenAndMarksTheSelection) {
  TestMachine tm(TextOptions("{RIGHT}"));
  WriteNumberedFiles(tm, 20, "N", 2);
  EXPECT_EQ(RunViewer(tm, "*.TXT"), kScriptEnded);
  EXPECT_EQ(tm.RowTrimmed(2).substr(0, 21), "File Wildcard : *.TXT");
  EXPECT_EQ(tm.Row(4).substr(0, 12), "N01.TXT     ");
  EXPECT_EQ(tm.Row(21).substr(0, 12), "N18.TXT     ");
  EXPECT_EQ(tm.Row(4).substr(16, 12), "N19.TXT     ");
  EXPECT_EQ(tm.Row(5).substr(16, 12), "N20.TXT     ");
  EXPECT_EQ(tm.Row(6).substr(16, 12), std::string(12, ' '));
  // Right with 19 names after the first moves the cursor one column.
  EXPECT_EQ(tm.CellAt(4, 17).fg, 14);
  EXPECT_EQ(tm.CellAt(4, 17).bg, 4);
  EXPECT_EQ(tm.CellAt(4, 1).fg, 15);
  EXPECT_EQ(tm.CellAt(4, 1).bg, 0);
  EXPECT_EQ(tm.Row(2).substr(54, 23), "Filename : N19.TXT     ");
  EXPECT_EQ(tm.Row(23).substr(1, kKeysLine.size()), kKeysLine);
  EXPECT_EQ(tm.Row(1).substr(0, 10), "12-21-2026");
  EXPECT_EQ(tm.Row(1).substr(72, 8), "14:30:00");
}

}  // namespace
}  // namespace pelk::viewer::testing

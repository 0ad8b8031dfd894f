/*
 * Drives EditField with scripted keys and inspects both the state and the screen. The table cases
 * finish with Enter or Esc and compare the value, the exit text and the repainted row. The
 * FieldCursor tests stop in mid-edit, because the cursor is visible only while the editor is still
 * running.
 */
#include "frame/edit_field.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/tests/frame_fixture.h"

namespace pelk {
namespace {

constexpr int kRow = 10, kColumn = 20;

struct FieldCase {
  const char* name;
  std::string defaultText;
  int width;
  const char* extra;
  const char* keys;
  // The full expected text, trailing blanks included, since the comparison covers the padding.
  std::string value;
  const char* exit;
};

// Shares its name with the editor's own class; both sit in unnamed namespaces, so they do not
// clash.
class FieldEditor : public testing::FrameTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldEditor, LeavesTheEditedValueAndTheWayOut) {
  const FieldCase& c = GetParam();
  // False means the editor returned by itself; a script lacking Enter or Esc would stop the test
  // here.
  ASSERT_FALSE(RunWithKeys(
      c.keys, [&] { EditField(state(), kRow, kColumn, c.width, c.defaultText, c.extra); }));
  EXPECT_EQ(state().FieldValue, c.value);
  EXPECT_EQ(state().FieldExit, c.exit);
  // Row gives text indexed from 0 while columns count from 1, hence the - 1.
  EXPECT_EQ(tm_.Row(kRow).substr(kColumn - 1, c.value.size()), c.value);  // shown, cursor gone
  EXPECT_EQ(screen().Foreground(), 11);
}

const std::string kFull = "ABCDEFGH";
// Two characters longer than the width of 38 used with it, to show which edits keep the excess and
// which cut it.
const std::string kDirectory = "C:\\PELKX\\" + std::string(31, ' ');  // 40 characters
const std::string kLong = std::string(40, 'Q');

// In LongDefaultBackspace, End puts the cursor on 10, just after the nine characters of the path;
// Backspace removes the final backslash and leaves 8 + 30 = 38 characters. Overwriting that
// backslash instead keeps all 40. In OverwriteOnLastStays, h, X and Y land on position 8 in turn,
// so Y remains.
INSTANTIATE_TEST_SUITE_P(
    Keys, FieldEditor,
    ::testing::Values(
        FieldCase{"EnterAtOnce", "", 8, "", "{ENTER}", "        ", ""},
        FieldCase{"TypedUpperCased", "", 8, "", "ab1{ENTER}", "AB1     ", ""},
        FieldCase{"OverwriteOnLastStays", "", 8, "", "abcdefghXY{ENTER}", "ABCDEFGY", ""},
        FieldCase{"InsertPushesLastOff", kFull, 8, "", "{RIGHT}{RIGHT}{INS}x{ENTER}", "ABXCDEFG",
                  ""},
        FieldCase{"InsertInShortValue", "AB", 8, "", "{INS}x{ENTER}", "XAB     ", ""},
        FieldCase{"InsertOnLastOverwrites", kFull, 8, "", "{END}{INS}z{ENTER}", "ABCDEFGZ", ""},
        FieldCase{"InsTwiceIsOverwrite", "AB", 8, "", "{INS}{INS}x{ENTER}", "XB      ", ""},
        FieldCase{"BackspaceClosesUp", kFull, 8, "", "{RIGHT}{RIGHT}{RIGHT}{BS}{ENTER}", "ABDEFGH ",
                  ""},
        FieldCase{"BackspaceOnFirstIgnored", kFull, 8, "", "{BS}{ENTER}", kFull, ""},
        FieldCase{"DelOnLast", kFull, 8, "", "{END}{DEL}{ENTER}", "ABCDEFG ", ""},
        FieldCase{"DelInMiddle", kFull, 8, "", "{RIGHT}{DEL}{DEL}{ENTER}", "ADEFGH  ", ""},
        FieldCase{"HomeAfterEnd", "AB", 8, "", "{END}{HOME}x{ENTER}", "XB      ", ""},
        FieldCase{"EndAfterLastLetter", "AB", 8, "", "{END}c{ENTER}", "ABC     ", ""},
        FieldCase{"EndInBlankFieldStays", "", 8, "", "{RIGHT}{RIGHT}{END}x{ENTER}", "  X     ", ""},
        FieldCase{"LeftAndRightStopAtTheEnds", "", 3, "",
                  "{LEFT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}z{ENTER}", "  Z", ""},
        FieldCase{"ColonRefused", "", 8, "", "c:\\{ENTER}", "C\\      ", ""},
        FieldCase{"ColonWithExtra", "", 8, ":", "c:\\{ENTER}", "C:\\     ", ""},
        // Extended codes 115 and 107 ('s', 'k') would read as Del and Left if upper-cased.
        FieldCase{"RefusedCharactersAndKeys", kFull, 8, "",
                  "{RIGHT}\"`{TAB}{UP}{DOWN}{PGUP}{PGDN}{F1}{EXT 115}{EXT 107}x{ENTER}", "AXCDEFGH",
                  ""},
        FieldCase{"PunctuationAccepted", "", 8, "", "!#~$%^&*{ENTER}", "!#~$%^&*", ""},
        FieldCase{"EscKeepsTheTyping", "", 8, "", "ab{ESC}", "AB      ", "EXIT"},
        FieldCase{"ShortDefaultPadded", "AB", 8, "", "{END}{RIGHT}{RIGHT}x{ENTER}", "AB  X   ", ""},
        FieldCase{"ShortDefaultUntouched", "AB", 8, "", "{ENTER}", "AB      ", ""},
        FieldCase{"LongDefaultBackspace", kDirectory, 38, ":", "{END}{BS}{ENTER}",
                  "C:\\PELKX" + std::string(30, ' '), ""},
        FieldCase{"LongDefaultOverwriteKeepsLength", kDirectory, 38, ":", "{END}{LEFT}y{ENTER}",
                  "C:\\PELKXY" + std::string(31, ' '), ""},
        FieldCase{"LongDefaultEndStopsAtWidth", kLong, 38, "", "{END}z{ENTER}",
                  std::string(37, 'Q') + "ZQQ", ""},
        FieldCase{"LongDefaultInsertCuts", kLong, 38, "", "{INS}z{ENTER}",
                  "Z" + std::string(37, 'Q'), ""}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

class FieldCursor : public testing::FrameTest {
 protected:
  // Edits until the keys run out and returns the cell at field position p.
  pc::Cell CellAfter(std::string_view defaultText, std::string_view keys, int p) {
    // True here means the keys ran out first, so scripts passed in must not contain Enter or Esc.
    EXPECT_TRUE(RunWithKeys(keys, [&] { EditField(state(), kRow, kColumn, 8, defaultText, ""); }));
    return tm_.CellAt(kRow, kColumn + p - 1);
  }
};

TEST_F(FieldCursor, IsAYellowBlockOnABlank) {
  // Three typed characters put the cursor on position 4, which is still blank.
  const pc::Cell cell = CellAfter("", "ab1", 4);
  EXPECT_EQ(cell.ch, 219);
  EXPECT_EQ(cell.fg, 14);
  EXPECT_EQ(tm_.CellAt(kRow, kColumn).fg, 11);
  EXPECT_EQ(tm_.Row(kRow).substr(kColumn - 1, 3), "AB1");
}

TEST_F(FieldCursor, ShowsTheCharacterInYellowOrInLightRedInInsertMode) {
  pc::Cell cell = CellAfter("ABCDEFGH", "{RIGHT}", 2);
  EXPECT_EQ(cell.ch, 'B');
  EXPECT_EQ(cell.fg, 14);
  // A new EditField call starts again at position 1 in overwrite mode, so the Right pressed before
  // has no effect here.
  cell = CellAfter("ABCDEFGH", "{INS}", 1);
  EXPECT_EQ(cell.ch, 'A');
  EXPECT_EQ(cell.fg, 12);
}

TEST_F(FieldCursor, ABlankUnderTheCursorIsAYellowBlockAlsoInInsertMode) {
  // The blank is tested before the insert flag when the colour is chosen, so light red does not
  // appear.
  const pc::Cell cell = CellAfter("", "{INS}", 1);
  EXPECT_EQ(cell.ch, 219);
  EXPECT_EQ(cell.fg, 14);
}

TEST_F(FieldCursor, OverwriteOnTheLastPositionShowsTheNewCharacterUnderTheCursor) {
  // End on a full field stops at 8. Typing there skips Redraw, so this cell shows the new letter
  // through ShowCursor alone.
  const pc::Cell cell = CellAfter("ABCDEFGH", "{END}z", 8);
  EXPECT_EQ(cell.ch, 'Z');
  EXPECT_EQ(cell.fg, 14);
}

TEST_F(FieldCursor, ALongerDefaultIsShownWhole) {
  // 3 + 36 + 1 = 40 characters in a field of 38. The cursor stands on the C and shows it as
  // itself, so the row still reads as the value.
  const std::string value = "C:\\" + std::string(36, 'D') + "\\";
  RunWithKeys("{IDLE 1}", [&] { EditField(state(), kRow, kColumn, 38, value, ":"); });
  EXPECT_EQ(tm_.Row(kRow).substr(kColumn - 1, 40), value);
}

}  // namespace
}  // namespace pelk

/*
 * Drives the menu with key scripts on a headless screen, then checks the pixels, text cells and
 * action calls it leaves. The fixture paints a flat backdrop, copies it to the clean page and puts
 * a recorder in place of the editors; the directory rows alone run their real editor. A script
 * that runs out of keys stops the program inside the menu, so the checks see the screen as the
 * last poll left it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/editors.h"
#include "frame/backdrop.h"
#include "frame/backdrop_art.h"
#include "frame/run_menu.h"
#include "frame/tests/frame_fixture.h"

namespace pelk {
namespace {

// Differs from the colours the menu and ring draw with (0, 1, 9 and 11 to 15), so a pixel of 6 is
// backdrop left alone or put back. It must not be 1, where the clearing fill stops.
constexpr int kBackdropColour = 6;

class MenuTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    screen().FilledBox(0, 0, 639, 349, kBackdropColour);
    screen().CopyPage(0, kCleanBackdropPage);
    calls_.clear();
  }
  // Runs the main menu; true when the keys ran out with the menu still on show.
  bool RunMainMenu(std::string_view keys) {
    // False means RunMenu returned by itself. calls_ is not emptied here, so a second run in one
    // test adds to it.
    return RunWithKeys(keys, [&] {
      RunMenu(state(), kMainMenuId, kMainMenuTitle,
              [&](PelkMainState& s, std::string_view label, MenuAction action) {
                // The label is copied because the view points into rows that RunMenu builds anew
                // on each pass. The count is the one an editor would find when called.
                calls_.push_back({std::string(label), s.PickerList.Count, action});
              });
    });
  }
  // Rows 2 and on that show the highlight (the outline 2 pixels outside the box in yellow).
  std::vector<int> HighlightedRows() {
    // A list rather than one number, so that no highlight at all, or a second one left behind,
    // fails the comparison too.
    std::vector<int> rows;
    // Row 8 ends the longest menu tested. Under a shorter menu these points hold backdrop, not 14,
    // and add nothing.
    for (int d = 2; d <= 8; ++d)
      if (tm_.Pixel(kMenuBoxLeft - 2, MenuBoxTop(d) + 5) == 14 &&
          tm_.Pixel(kMenuBoxLeft, MenuBoxTop(d) + 5) == 14)
        rows.push_back(d);
    return rows;
  }
  std::string Title() { return tm_.RowTrimmed(MenuTextRow(1)).substr(kMenuLabelColumn - 1); }
  std::string Label(int d) { return tm_.RowTrimmed(MenuTextRow(d)).substr(kMenuLabelColumn - 1); }
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (const ActionCall& call : calls_) calls.push_back(call.label);
    return calls;
  }
  // The action rows run, in order, as the runner saw them.
  struct ActionCall {
    std::string label;
    int pickerCount;
    MenuAction action;
  };
  std::vector<ActionCall> calls_;
};

TEST_F(MenuTest, MainMenuShowsTitlePreviousMenuAndRowsWithHotLetters) {
  // ChooseRow draws the highlight only after a poll returns, so the script needs one idle poll
  // before it ends; without it row 2 would still have its white outline.
  ASSERT_TRUE(RunMainMenu("{IDLE 1}"));
  EXPECT_EQ(Title(), "CONFIGURE");
  EXPECT_EQ(tm_.CellAt(8, 27).fg, 12);
  EXPECT_EQ(Label(2), " P R E V I O U S    M E N U");
  EXPECT_EQ(tm_.CellAt(10, 28).fg, 15);
  const std::vector<std::string> labels = {"Player", "PELK Exec",     "Directory",
                                           "Misc",   "Configure BBS", "PacKers"};
  for (int d = 3; d <= 8; ++d) {
    // Only the start is compared, since the submenu mark follows on the same text row. Row 4 runs
    // an action and has 11 blanks there.
    EXPECT_EQ(Label(d).substr(0, labels[d - 3].size()), labels[d - 3]) << d;
    EXPECT_EQ(tm_.Row(MenuTextRow(d)).substr(kMenuSubmenuColumn - 1, 11),
              d == 4 ? "           " : "Sub menu >>");
  }
  EXPECT_EQ(tm_.CellAt(12, 27).fg, 14);  // P of Player
  EXPECT_EQ(tm_.CellAt(12, 28).fg, 11);
  EXPECT_EQ(tm_.CellAt(12, 44).fg, 15);  // Sub menu >>
  // A hot letter's column is 26 plus its position in the label: E is sixth in PELK Exec, hence 32.
  EXPECT_EQ(tm_.CellAt(14, 32).ch, 'E');
  EXPECT_EQ(tm_.CellAt(14, 32).fg, 14);
  EXPECT_EQ(tm_.CellAt(22, 30).ch, 'K');  // the fourth letter of Packers, as a capital
  EXPECT_EQ(tm_.CellAt(22, 30).fg, 14);
  EXPECT_EQ(tm_.CellAt(22, 26).ch, ' ');
  // Box outlines: the title's light magenta, the others white, the highlight on row 2.
  testing::ExpectPixels(tm_, {{300, 93, 13},
                              {300, 116, 13},
                              {300, 121, 14},
                              {300, 149, 15},
                              {440, 300, 15},
                              {300, 312, 15}});
  // Inside cleared, the erasing outlines round a box, the backdrop beyond them and below.
  testing::ExpectPixels(
      tm_, {{300, 95, 0}, {199, 150, 0}, {196, 150, kBackdropColour}, {300, 320, kBackdropColour}});
  EXPECT_EQ(HighlightedRows(), std::vector<int>{2});
  EXPECT_EQ(tm_.Pixel(620, 40), 14);  // the ring
}

struct MoveCase {
  const char* keys;
  int row;
};

class MenuMoves : public MenuTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MenuMoves, UpAndDownStopAtRowTwoAndTheLastRow) {
  ASSERT_TRUE(RunMainMenu(GetParam().keys));
  EXPECT_EQ(HighlightedRows(), std::vector<int>{GetParam().row});
  EXPECT_EQ(Title(), "CONFIGURE");
  if (GetParam().row != 2) {  // the row left behind is back to white with a black surround
    EXPECT_EQ(tm_.Pixel(kMenuBoxLeft, MenuBoxTop(2) + 5), 15);
    EXPECT_EQ(tm_.Pixel(kMenuBoxLeft - 1, MenuBoxTop(2) + 5), 0);
    EXPECT_EQ(tm_.Pixel(kMenuBoxLeft - 2, MenuBoxTop(2) + 5), 0);
  }
}

// From row 2, two Downs and an Up go 3, 4, 3. Eight Downs end on row 8 as six do, because the last
// two are ignored. Other extended keys and letters without a row move nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuMoves,
    ::testing::Values(MoveCase{"{UP}{IDLE 1}", 2}, MoveCase{"{DOWN}{IDLE 1}", 3},
                      MoveCase{"{DOWN}{DOWN}{UP}{IDLE 1}", 3},
                      MoveCase{"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{IDLE 1}", 8},
                      MoveCase{"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{IDLE 1}", 8},
                      MoveCase{"{DOWN}{PGDN}{PGUP}{HOME}{END}{LEFT}{RIGHT}{F1}{INS}{DEL}{IDLE 1}",
                               3},
                      // Alt-F9 and Alt-F1 send 'p' and 'h': they are no Down and no Up.
                      MoveCase{"{EXT 112}{IDLE 1}", 2}, MoveCase{"{DOWN}{EXT 104}{IDLE 1}", 3},
                      MoveCase{"X1.{TAB}{BS}{IDLE 1}", 2}));

struct HotLetterCase {
  const char* keys;
  const char* title;  // the menu on show afterwards
  int rows;           // its row count
};

class MenuHotLetters : public MenuTest, public ::testing::WithParamInterface<HotLetterCase> {};

TEST_P(MenuHotLetters, OpenTheirSubmenuAtOnce) {
  ASSERT_TRUE(RunMainMenu(GetParam().keys));
  EXPECT_EQ(Title(), GetParam().title);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(HighlightedRows(), std::vector<int>{2});
  const int n = GetParam().rows;
  EXPECT_EQ(tm_.Pixel(300, MenuBoxTop(n)), 15);
  // The point tested is 5 pixels under the last box, past its 3 erasing outlines: with 6 rows the
  // box ends at y 256 and the point is y 261.
  if (n < 8) {  // the rows of the menu before are cleared away
    EXPECT_EQ(tm_.Pixel(300, MenuBoxTop(n + 1)), kBackdropColour);
  }
}

// Three Downs reach row 5, Directory. Esc goes back one level from any row, Enter does so on row
// 2. In MX{ESC}K the X finds no row in Misc, so Esc still leads to the main menu, where K opens
// Packers.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuHotLetters,
    ::testing::Values(
        HotLetterCase{"P{IDLE 1}", "PLAYER", 6}, HotLetterCase{"p{IDLE 1}", "PLAYER", 6},
        HotLetterCase{"D{IDLE 1}", "DIRECTORY", 6}, HotLetterCase{"M{IDLE 1}", "MISC", 3},
        HotLetterCase{"C{IDLE 1}", "CONFIGURE BBS", 4}, HotLetterCase{"K{IDLE 1}", "PACKERS", 4},
        HotLetterCase{"k{IDLE 1}", "PACKERS", 4}, HotLetterCase{"X{IDLE 1}", "CONFIGURE", 8},
        HotLetterCase{"{DOWN}{DOWN}{DOWN}{ENTER}{IDLE 1}", "DIRECTORY", 6},
        HotLetterCase{"D{ESC}{IDLE 1}", "CONFIGURE", 8},
        HotLetterCase{"D{DOWN}{DOWN}{ESC}{IDLE 1}", "CONFIGURE", 8},
        HotLetterCase{"P{ENTER}{IDLE 1}", "CONFIGURE", 8},
        HotLetterCase{"PP{IDLE 1}", "PLAYER", 6},  // no P in the player menu
        HotLetterCase{"MX{ESC}K{IDLE 1}", "PACKERS", 4}));

struct ActionCase {
  const char* keys;
  const char* label;   // the row that ran
  const char* title;   // the menu shown again after it
  MenuAction editor;   // the editor the row runs (null where the row passes an argument)
};

class MenuActions : public MenuTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(MenuActions, RunTheirEditorWithAnEmptyListAndShowTheMenuAgain) {
  // A count left over from an earlier list; RunMenu has to set it to 0 before it calls the runner.
  state().PickerList.Count = 7;
  ASSERT_TRUE(RunMainMenu(std::string(GetParam().keys) + "{IDLE 1}"));
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].label, GetParam().label);
  EXPECT_EQ(calls_[0].pickerCount, 0);
  if (GetParam().editor != nullptr) {
    EXPECT_EQ(calls_[0].action, GetParam().editor);
  }
  EXPECT_EQ(Title(), GetParam().title);
  // The recorder draws nothing, so the old highlight is still on screen when the menu is drawn
  // again, and DrawRow's black outlines have to erase it. After two Downs and Enter, row 4 would
  // otherwise stay yellow as well.
  EXPECT_EQ(HighlightedRows(), std::vector<int>{2});
}

// In the Packers case three Downs go 3, 4, 4: that menu has four rows, so Enter runs the last one.
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuActions,
    ::testing::Values(ActionCase{"E", "PELK Exec", "CONFIGURE", EditExecList},
                      ActionCase{"{DOWN}{DOWN}{ENTER}", "PELK Exec", "CONFIGURE", EditExecList},
                      ActionCase{"PH", "Home Players", "PLAYER", EditHomePlayerList},
                      ActionCase{"PC", "Current Player", "PLAYER", SelectCurrentPlayer},
                      ActionCase{"pf", "Faces", "PLAYER", EditFaceList},
                      ActionCase{"PK", "Known Players", "PLAYER", EditKnownPlayerList},
                      ActionCase{"DD", "Mail Download", "DIRECTORY", nullptr},
                      ActionCase{"DU", "Mail Upload", "DIRECTORY", nullptr},
                      ActionCase{"DF", "Face", "DIRECTORY", nullptr},
                      ActionCase{"DE", "Default Exec", "DIRECTORY", nullptr},
                      ActionCase{"MS", "Sound ON/OFF", "MISC", ChooseSoundOption},
                      ActionCase{"KP", "Packer Parameters", "PACKERS", EditPackerList},
                      ActionCase{"K{DOWN}{DOWN}{DOWN}{ENTER}", "Un-packer Parameters", "PACKERS", EditUnpackerList},
                      ActionCase{"CL", "BBS (Local)", "CONFIGURE BBS", EditLocalBbsList},
                      ActionCase{"CN", "BBS (National\\InterNational)", "CONFIGURE BBS", EditNationalBbsList}));

// The four rows of the Directory menu run the directory editor, each on its own setting: the
// editor's window shows that setting's title and footer.
struct DirectoryRowCase {
  const char* keys;
  const char* title;
  const char* footer;
};

class MenuDirectoryRows : public MenuTest, public ::testing::WithParamInterface<DirectoryRowCase> {};

TEST_P(MenuDirectoryRows, OpenTheDirectoryEditorOnTheirSetting) {
  // The RunMenu overload without a runner calls the row's own action. The keys run out inside the
  // editor, whose window is then still on screen.
  ASSERT_TRUE(RunWithKeys(GetParam().keys, [&] { RunMenu(state(), kMainMenuId, kMainMenuTitle); }));
  // Titles keep their leading blanks, so their position in the window is checked too. The footer
  // is compared over its own length only.
  EXPECT_EQ(tm_.RowTrimmed(8).substr(28), GetParam().title);
  EXPECT_EQ(tm_.RowTrimmed(12).substr(18, std::string_view(GetParam().footer).size()),
            GetParam().footer);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, MenuDirectoryRows,
    ::testing::Values(
        DirectoryRowCase{"DD", "  BBS Mail Download", "Use settings from you OLR and comms s/w"},
        DirectoryRowCase{"D{DOWN}{ENTER}", "  BBS Mail Download",
                         "Use settings from you OLR and comms s/w"},
        DirectoryRowCase{"DU", "   BBS Mail Upload", "Use settings from you OLR and comms s/w"},
        DirectoryRowCase{"DF", "      PELK Face", "Sorry, this directory cannot be changed."},
        DirectoryRowCase{"DE", "   PELK Default Exec", "Normally C:\\PELK\\"},
        DirectoryRowCase{"D{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}", "   PELK Default Exec",
                         "Normally C:\\PELK\\"}));

TEST_F(MenuTest, EscOnTheMainMenuClearsToTheBackdropWithTheRingInLightBlue) {
  // Enter leaves because the highlight starts on row 2. The third script first opens and leaves
  // each of the five submenus, so anything they left uncleared would show up below.
  for (const char* keys : {"{ESC}", "{ENTER}", "P{ESC}D{ESC}M{ESC}C{ESC}K{ESC}{ESC}"}) {
    ASSERT_FALSE(RunMainMenu(keys)) << keys;
    int ringPixels = 0;
    for (int y = 0; y < pc::kScreenHeight; ++y)
      for (int x = 0; x < pc::kScreenWidth; ++x) {
        const int pixel = tm_.Pixel(x, y);
        // The backdrop holds no 9, so such a pixel can only be the ring.
        if (pixel == 9)
          ++ringPixels;
        else
          ASSERT_EQ(pixel, screen().PixelOf(kCleanBackdropPage, x, y)) << x << "," << y;
      }
    // Without a lower bound, a screen with no ring at all would pass the loop above.
    EXPECT_GT(ringPixels, 400);
    testing::ExpectPixels(tm_, {{620, 40, 9}, {480, 40, 9}, {550, 20, 9}});
  }
}

TEST_F(MenuTest, ABlueIslandInTheBackdropSurvivesTheClearingFill) {
  // Inside row 4's box (no submenu mark there), right of its label.
  screen().Box(330, 180, 360, 198, 1);
  screen().CopyPage(0, kCleanBackdropPage);
  ASSERT_TRUE(RunMainMenu("{IDLE 1}"));
  // The fill starts at 210,180 and stops at colour 1, so the island's outline keeps it out:
  // 345,189 inside stays backdrop, while 300,189 and 400,189 on either side turn black.
  testing::ExpectPixels(tm_,
                        {{345, 189, kBackdropColour}, {330, 189, 1}, {400, 189, 0}, {300, 189, 0}});
}

TEST_F(MenuTest, PicturesOfTheMainMenuAndASubmenu) {
  WriteBackdropStrips(tm_.machine());
  RestoreBackdrop(state());
  // Has to follow RestoreBackdrop, or opening the submenu would clear to the flat colour from
  // SetUp.
  screen().CopyPage(0, kCleanBackdropPage);
  ASSERT_TRUE(RunMainMenu("{DOWN}{DOWN}{IDLE 1}"));
  EXPECT_FALSE(tm_.SavePng("frame-main-menu").empty());
  ASSERT_TRUE(RunMainMenu("C{IDLE 1}"));
  EXPECT_EQ(Title(), "CONFIGURE BBS");
  EXPECT_FALSE(tm_.SavePng("frame-bbs-submenu").empty());
}

}  // namespace
}  // namespace pelk

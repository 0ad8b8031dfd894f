#include "frame/run_menu.h"

#include <string>
#include <vector>

#include "config/name_text.h"
#include "frame/backdrop.h"
#include "frame/extended_keys.h"
#include "pc/dos_name.h"

namespace pelk {
namespace {

constexpr int kTitleRow = 1;
constexpr int kPreviousMenuRow = 2;  // the first row the highlight can stand on

constexpr int kBorderColour = 1;  // the colour the clearing fill stops at
constexpr int kTitleOutlineColour = 13, kTitleLabelColour = 12;
constexpr int kOutlineColour = 15, kPreviousLabelColour = 15, kLabelColour = 11;
constexpr int kHotLetterColour = 14, kSubmenuMarkColour = 15, kHighlightColour = 14;
constexpr int kFillSeedX = 210, kFillSeedDy = 3;  // a point inside the box, under its top edge

struct MenuRow {
  std::string label;
  int submenuId = 0;
  int hotLetter = 0;
  MenuAction action = nullptr;
};

struct MenuLevel {
  int menuId = 0;
  std::string title;
};

// Rows 1 to n of the menu on show: the title, the previous-menu row, then the tree's rows.
std::vector<MenuRow> BuildRows(const std::string& title, std::span<const MenuTreeRow> treeRows) {
  std::vector<MenuRow> rows = {{}, {title}, {std::string(kPreviousMenuLabel)}};  // slot 0 unused
  for (const MenuTreeRow& row : treeRows)
    rows.push_back({std::string(row.label), row.submenuId, row.hotLetter, row.action});
  return rows;
}

// The row's hot letter in upper case, or 0 when it has none.
char HotLetter(const MenuRow& row) {
  if (row.hotLetter <= 0 || row.hotLetter > static_cast<int>(row.label.size())) return 0;
  return pc::UpperAscii(row.label[row.hotLetter - 1]);
}

int RowCount(const std::vector<MenuRow>& rows) { return static_cast<int>(rows.size()) - 1; }

// The box outline of row d and, at 1 to `rings` pixels outside it, further outlines.
void OutlineRow(pc::Screen& screen, int d, int colour, int outerColour, int rings) {
  screen.Box(kMenuBoxLeft, MenuBoxTop(d), kMenuBoxRight, MenuBoxBottom(d), colour);
  for (int g = 1; g <= rings; ++g)
    screen.Box(kMenuBoxLeft - g, MenuBoxTop(d) - g, kMenuBoxRight + g, MenuBoxBottom(d) + g,
               outerColour);
}


void DrawRow(pc::Screen& screen, int d, const MenuRow& row) {
  const bool isTitle = d == kTitleRow;
  OutlineRow(screen, d, kBorderColour, 0, 0);
  screen.FloodFill(kFillSeedX, MenuBoxTop(d) + kFillSeedDy, 0, kBorderColour);
  // The row's own outline, and black round it where a highlight may have been.
  OutlineRow(screen, d, isTitle ? kTitleOutlineColour : kOutlineColour, 0, 3);
  const int labelColour = isTitle                 ? kTitleLabelColour
                          : d == kPreviousMenuRow ? kPreviousLabelColour
                                                  : kLabelColour;
  screen.PrintAt(MenuTextRow(d), kMenuLabelColumn, row.label, labelColour);
  if (const char hot = HotLetter(row))
    screen.PrintAt(MenuTextRow(d), kMenuLabelColumn - 1 + row.hotLetter, std::string(1, hot),
                   kHotLetterColour);
  if (row.submenuId > 0)
    screen.PrintAt(MenuTextRow(d), kMenuSubmenuColumn, kSubmenuMark, kSubmenuMarkColour);
}

// The first of rows 3 to n whose hot letter is the letter, or 0.
int RowOfHotLetter(const std::vector<MenuRow>& rows, char letter) {
  for (int d = kPreviousMenuRow + 1; d <= RowCount(rows); ++d)
    if (HotLetter(rows[d]) == letter) return d;
  return 0;
}

// Moves the highlight until a row is chosen; returns it, or kPreviousMenuRow to go back.
int ChooseRow(PelkMainState& state, const std::vector<MenuRow>& rows) {
  pc::Screen& screen = state.Pc.screen;
  const int n = RowCount(rows);
  int h = kPreviousMenuRow;
  for (;;) {
    const std::string key = PollKey(state);
    OutlineRow(screen, h, kHighlightColour, kHighlightColour, 2);
    if (IsTwoCharacterKey(key)) {
      const bool up = IsExtendedKey(state, key, ExtendedKey::Up) && h > kPreviousMenuRow;
      const bool down = IsExtendedKey(state, key, ExtendedKey::Down) && h < n;
      if (up || down) {
        OutlineRow(screen, h, kOutlineColour, 0, 2);
        h += up ? -1 : 1;
      }
      continue;
    }
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == pc::key::kEsc) return kPreviousMenuRow;
    // A hot letter chooses its row at once; the highlight left behind is covered by
    // whatever is drawn next.
    if (const int hot = c >= 'A' && c <= 'Z' ? RowOfHotLetter(rows, c) : 0) return hot;
    if (c == pc::key::kEnter) return h;
  }
}

}  // namespace

void RunMenu(PelkMainState& state, int menuId, std::string_view title) {
  RunMenu(state, menuId, title,
          [](PelkMainState& s, std::string_view, MenuAction action) { action(s); });
}

void RunMenu(PelkMainState& state, int menuId, std::string_view title,
             const MenuActionRunner& runAction) {
  pc::Screen& screen = state.Pc.screen;
  screen.SetViewport(1, pc::kTextRows);
  std::vector<MenuLevel> stack = {{0, ""},
                                  {menuId, UpperCaseLetters(title)}};  // slot 0: the way out
  for (;;) {
    const std::span<const MenuTreeRow> treeRows = MenuTreeRows(menuId);
    if (treeRows.empty()) break;
    const std::vector<MenuRow> rows = BuildRows(stack.back().title, treeRows);
    for (int d = kTitleRow; d <= RowCount(rows); ++d) DrawRow(screen, d, rows[d]);
    DrawRing(state, kRingColour);
    const int chosen = ChooseRow(state, rows);
    const MenuRow& row = rows[chosen];
    if (chosen == kPreviousMenuRow) {
      ClearToBackdrop(state);
      stack.pop_back();
      menuId = stack.back().menuId;
    } else if (row.submenuId > 0) {
      ClearToBackdrop(state);
      menuId = row.submenuId;
      stack.push_back({menuId, UpperCaseLetters(row.label)});
    } else {
      state.PickerList.Count = 0;
      runAction(state, row.label, row.action);  // the editor leaves the screen cleared
    }
  }
  ClearToBackdrop(state);
  DrawRing(state, kLeavingRingColour);
}

}  // namespace pelk

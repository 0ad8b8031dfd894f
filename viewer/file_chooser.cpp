/*
 * Lists the files that match a wildcard and lets the user pick one from a grid. BuildFileList
 * fills the list, and ChooseFile draws it and passes keys to MoveChooser until Enter or Esc. The
 * position is shared in ViewerState as the entry in the first slot and the slot of the cursor,
 * both counted from 1. ChooseFile does not build the list itself, so it needs one with the
 * selection on an existing entry.
 */
#include "viewer/file_chooser.h"

#include <algorithm>

#include "viewer/keys.h"
#include "viewer/page_display.h"
#include "viewer/screen_pieces.h"

namespace pelk::viewer {
namespace {

constexpr int kGridTopRow = 4;
constexpr int kGridColumnWidth = 16;
constexpr int kSelectedNameColumn = 55;

// The chosen entry, counted from 1: ChooserFirst 5 with ChooserCursor 3 gives entry 7, which is
// MatchList[6].
int Selected(const ViewerState& v) { return v.ChooserFirst + v.ChooserCursor - 1; }

void MoveToEnd(ViewerState& v) {
  if (v.MatchCount >= kChooserSlots) {
    v.ChooserFirst = v.MatchCount - kChooserSlots + 1;
    v.ChooserCursor = kChooserSlots;
  } else {
    v.ChooserFirst = 1;
    v.ChooserCursor = v.MatchCount;
  }
}

void MoveLeft(ViewerState& v) {
  // A column is kChooserRows entries. The cursor moves first, then the list scrolls by a column,
  // and when neither has room the selection goes to entry 1.
  if (v.ChooserCursor - kChooserRows >= 1) {
    v.ChooserCursor -= kChooserRows;
  } else if (v.ChooserFirst - kChooserRows >= 1) {
    v.ChooserFirst -= kChooserRows;
  } else {
    v.ChooserCursor = 1;
    v.ChooserFirst = 1;
  }
}

void MoveRight(ViewerState& v) {
  // With exactly kChooserRows entries left, MoveToEnd selects the same entry a column step would.
  const bool columnFollows = v.MatchCount - Selected(v) >= kChooserRows + 1;
  if (columnFollows && v.ChooserCursor + kChooserRows <= kChooserSlots) v.ChooserCursor += kChooserRows;
  else if (columnFollows) v.ChooserFirst += kChooserRows;
  else MoveToEnd(v);
}

void DrawGrid(ViewerState& v) {
  pc::Screen& screen = v.machine.screen;
  const std::string blank(kNameWidth, ' ');
  for (int k = 1; k <= kChooserSlots; ++k) {
    // Slots fill downwards first, so slot kChooserRows + 1 is at the top of the second column,
    // screen column 17.
    const int row = kGridTopRow + (k - 1) % kChooserRows;
    const int column = 1 + kGridColumnWidth * ((k - 1) / kChooserRows);
    const int entry = v.ChooserFirst + k - 1;
    // Slots past the list are drawn blank to wipe names left there before scrolling.
    const std::string& name = entry <= int(v.MatchList.size()) ? v.MatchList[entry - 1] : blank;
    if (entry == Selected(v)) {
      Put(screen, 2, kSelectedNameColumn, "Filename : ", colour::kLightRed, colour::kBlue);
      Put(screen, 2, kSelectedNameColumn + 11, name, colour::kWhite, colour::kBlue);
      Put(screen, row, column, name, colour::kYellow, colour::kRed);
    } else {
      Put(screen, row, column, entry <= v.MatchCount ? name : blank, colour::kWhite, colour::kBlack);
    }
  }
}

}  // namespace

std::string DirectoryPart(std::string_view wildcard) {
  // The separator stays in the result, so a name can be appended directly: "C:\DOC\*.TXT" gives
  // "C:\DOC\", and "A:*.TXT" gives "A:" below.
  if (const std::size_t name = NameStart(wildcard); name > 0) return std::string(wildcard.substr(0, name));
  if (wildcard.size() >= 2 && wildcard[1] == ':') return std::string(wildcard.substr(0, 2));
  return {};
}

void BuildFileList(ViewerState& v) {
  v.MatchCount = 0;
  v.MatchList.clear();
  std::string pattern = OpenableName(v.WildcardSpec);
  if (pattern.size() == DirectoryPart(pattern).size()) pattern += "*.*";  // a folder alone
  for (const pc::DirEntry& entry : v.machine.files.FindEntries(pattern, pc::SearchKind::FilesOnly)) {
    if (v.MatchCount >= kMatchCountLimit) break;
    // Equal widths let a drawn name cover the former one completely. The padding also ends up in
    // the path ChooseFile returns, and OpenableName removes it before a file is opened.
    std::string name = entry.name.substr(0, kNameWidth);
    name.resize(kNameWidth, ' ');
    v.MatchList.push_back(std::move(name));
    ++v.MatchCount;
  }
}

bool MoveChooser(ViewerState& v, std::string_view key) {
  const int first = v.ChooserFirst, cursor = v.ChooserCursor;
  const bool wide = v.MatchCount > kChooserRows;
  const bool follows = Selected(v) < v.MatchCount;
  switch (ExtendedCode(key)) {
    case pc::key::kUp:
      if (v.ChooserCursor == 1 && v.ChooserFirst > 1) --v.ChooserFirst;
      else if (v.ChooserCursor > 1) --v.ChooserCursor;
      break;
    case pc::key::kDown:
      // In the last slot the list scrolls under the cursor; elsewhere the cursor moves. Both need
      // an entry after the selected one.
      if (v.ChooserCursor == kChooserSlots && follows) ++v.ChooserFirst;
      else if (v.ChooserCursor < kChooserSlots && follows) ++v.ChooserCursor;
      break;
    case pc::key::kLeft:
      if (wide) MoveLeft(v);
      break;
    case pc::key::kRight:
      if (wide) MoveRight(v);
      break;
    case pc::key::kHome:
      v.ChooserFirst = 1;
      v.ChooserCursor = 1;
      break;
    case pc::key::kEnd:
      MoveToEnd(v);
      break;
    default:
      break;
  }
  return first != v.ChooserFirst || cursor != v.ChooserCursor;
}

std::string ChooseFile(ViewerState& v) {
  pc::Screen& screen = v.machine.screen;
  std::string result;
  screen.SetColour(colour::kBlack, colour::kBlack);
  screen.ClearScreen();
  DrawHeading(v.machine);
  Put(screen, 2, 1, "File Wildcard : ", colour::kLightRed, colour::kBlue);
  Put(screen, 2, 17, v.WildcardSpec, colour::kWhite, colour::kBlue);
  Put(screen, 2, kSelectedNameColumn, "Filename : ", colour::kLightRed, colour::kBlue);
  ShowClock(v.machine);
  DrawGrid(v);
  for (;;) {
    const std::string key = WaitUpperKey(v.machine.keyboard);
    if (IsKey(key, pc::key::kEsc)) break;
    if (IsKey(key, pc::key::kEnter)) {
      result = DirectoryPart(v.WildcardSpec) + v.MatchList[Selected(v) - 1];
      break;
    }
    if (MoveChooser(v, key)) DrawGrid(v);
  }
  screen.SetColour(colour::kWhite, colour::kBlack);
  screen.ClearScreen();
  return result;
}

}  // namespace pelk::viewer

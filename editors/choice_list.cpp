/*
 * Shows kChoiceRows numbered rows from PickerList and moves the highlight through them by key.
 * RunChoiceKeys draws only after a move, so the rows must be drawn before it is called. Enter runs
 * the given action and the loop then goes on; Esc returns.
 */
#include "editors/choice_list.h"

#include "editors/screen_text.h"
#include "frame/extended_keys.h"
#include "pc/keyboard.h"

namespace pelk {
namespace {

constexpr int kFirstRow = 8;
constexpr int kNumberColumn = 25, kTextColumn = 28;
constexpr int kNumberColour = 15, kHighlightColour = 14, kLineColour = 9;

}  // namespace

void DrawChoiceRows(PelkMainState& state) {
  const PickerListState& list = state.PickerList;
  for (int i = 1; i <= kChoiceRows; ++i) {
    const int row = kFirstRow + i - 1;
    PrintAt(state, row, kNumberColumn, kNumberColour, RightAligned(i, 2));
    PrintAt(state, row, kTextColumn, i == list.Highlight ? kHighlightColour : kLineColour, list.Lines[i]);
  }
}

void RunChoiceKeys(PelkMainState& state, const std::function<void()>& choose) {
  PickerListState& list = state.PickerList;
  for (;;) {
    const std::string key = WaitForKey(state);
    if (IsExtendedKey(state, key, ExtendedKey::Up)) {
      if (list.Highlight > 1) {
        --list.Highlight;
        DrawChoiceRows(state);
      }
    } else if (IsExtendedKey(state, key, ExtendedKey::Down)) {
      // The highlight stops at the last row or the last entry, whichever comes first: with three
      // entries it stays at 3, and with an empty list it does not move.
      if (list.Highlight < kChoiceRows && list.Highlight < list.Count) {
        ++list.Highlight;
        DrawChoiceRows(state);
      }
    } else if (key.size() == 1 && key[0] == pc::key::kEsc) {
      return;
    } else if (key.size() == 1 && key[0] == pc::key::kEnter) {
      choose();
    }
  }
}

}  // namespace pelk

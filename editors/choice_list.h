// The ten-row lists of the sound option and the current player: a highlight moved with Up and
// Down over the lines of the PickerList, a choice made with Enter, the screen left with Esc.
#pragma once

#include <functional>

#include "config/pelkmain_state.h"

namespace pelk {

constexpr int kChoiceRows = 10;

// The ten numbered rows from text row 8: numbers at column 25, lines at column 28.
void DrawChoiceRows(PelkMainState& state);
// Reads keys until Esc, calling choose on each Enter; Up and Down move the highlight (down
// only while it stays within PickerList.Count).
void RunChoiceKeys(PelkMainState& state, const std::function<void()>& choose);

}  // namespace pelk

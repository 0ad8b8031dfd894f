// Text placed on the grid of the configuration program's screens, always on background 0.
#pragma once

#include <string>
#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

// Writes text at (row, column) in the colour given; the cursor is left after it.
void PrintAt(PelkMainState& state, int row, int column, int colour, std::string_view text);
// Reads keys until Enter; every other key is read and dropped.
void WaitForEnter(PelkMainState& state);
// n right-aligned in width places (longer numbers take the room they need).
std::string RightAligned(int n, int width);
// True when text holds nothing but blanks (or nothing at all).
bool IsAllBlanks(std::string_view text);
// text padded with blanks, or cut, to exactly width characters.
std::string FixedWidth(std::string_view text, int width);

}  // namespace pelk

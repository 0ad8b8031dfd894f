// The one-line field editor of every editor screen: overwrite or insert, cursor movement,
// Del and Backspace, everything typed upper-cased and only a fixed set of characters (plus
// the caller's extra ones) accepted. The result is left in FieldValue, and FieldExit tells
// how the user left: "EXIT" after Esc, empty after Enter.
#pragma once

#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

// Punctuation the field accepts besides letters, digits and the blank.
constexpr std::string_view kAllowedPunctuation = "!#~$%^&*()-=_+[]{};'@,./<>?|\\/";
constexpr std::string_view kFieldExitEsc = "EXIT";

// Edits a field of width positions at text (row, column), starting from defaultText
// (width blanks when empty; padded with blanks to the width when shorter). A default longer
// than the width is shown whole; the cursor reaches only the first width positions.
// Returns on Enter or Esc, leaving colour 11 on 0 set.
void EditField(PelkMainState& state, int row, int column, int width, std::string_view defaultText,
               std::string_view extra);

}  // namespace pelk

// The double-framed window of every editor screen and message box: a black margin of three
// pixels, two one-pixel outlines with a black gap, an optional fill, an optional title line
// and an optional footer line in white.
#pragma once

#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

constexpr int kFillBox = 1;  // the fill flag that fills the inside

// Pixel edges of the box; text rows and columns from 1. A line is written only when its
// text is not empty and its row and column are both non-zero. Leaves colour 15 on 0 set.
void DrawFramedBox(PelkMainState& state, int top, int left, int bottom, int right, int frameColour,
                   std::string_view title, std::string_view footer, int titleRow, int titleColumn,
                   int footerRow, int footerColumn, int fillFlag, int fillColour);

}  // namespace pelk

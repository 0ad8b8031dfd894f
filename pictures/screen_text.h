// Text on the picture programs' graphics screens: a text placed at a row and column of the
// 80x25 grid in a colour on background 0.
#pragma once

#include <string_view>

#include "pc/screen.h"

namespace pelk::pictures {

namespace colour {
constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
              kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
              kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;
}  // namespace colour

// Writes text at (row, column) in the colour, on background 0, with a line end after it
// when lineEnd is true.
void WriteAt(pc::Screen& screen, int row, int column, int foreground, std::string_view text,
             bool lineEnd = true);

}  // namespace pelk::pictures

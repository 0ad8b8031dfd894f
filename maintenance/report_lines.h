// The checker's output: plain lines on the text screen, each in a foreground colour (the
// background is left as it is), and the single-line boxes of its banner, legend and end.
#pragma once

#include <initializer_list>
#include <string_view>

#include "pc/screen.h"

namespace pelk::maintenance {

namespace colour {
constexpr int kRed = 4, kLightGrey = 7, kYellow = 14, kBrightWhite = 15;
}  // namespace colour

// Sets the foreground colour, keeping the background.
void SetReportColour(pc::Screen& screen, int foreground);
// Prints one line in the colour set last.
void PrintReportLine(pc::Screen& screen, std::string_view cp437);
// Sets the colour, then prints one line.
void PrintReportLine(pc::Screen& screen, int foreground, std::string_view cp437);
// Three lines: indent blanks, then a box of width columns around the inner text (padded
// with blanks, or cut, to width - 2).
void PrintReportBox(pc::Screen& screen, int indent, int width, std::string_view inner);
// The same with several inner lines.
void PrintReportBox(pc::Screen& screen, int indent, int width,
                    std::initializer_list<std::string_view> inner);

}  // namespace pelk::maintenance

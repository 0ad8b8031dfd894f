// The pieces every screen of the viewer shares: the blue bars, the keys line, the title,
// the date, the number formats and the line counter. All writing is clipped to column 80.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "pc/machine.h"

namespace pelk::viewer {

constexpr std::string_view kTitle = "PAGEVU v1.0  Text File Viewer";
constexpr std::string_view kKeysLine =
    "Keys - Cursor UP\\DOWN, Page UP\\DOWN, HOME, END. Use <Escape> to Quit PAGEVU.";
constexpr int kPromptRow = 23;
constexpr int kBlink = 16;  // added to a foreground colour

namespace colour {
constexpr int kBlack = 0, kBlue = 1, kCyan = 3, kRed = 4, kLightCyan = 11, kLightRed = 12,
              kYellow = 14, kWhite = 15;
}  // namespace colour

// Writes text at row, column in the colours given, cut at column 80.
void Put(pc::Screen& screen, int row, int column, std::string_view text, int foreground,
         int background);
// A row of 80 full blocks in blue.
void DrawBar(pc::Screen& screen, int row);
// The bar of row 23 with text at column 2 on blue.
void ShowPrompt(pc::Screen& screen, std::string_view text, int foreground = colour::kWhite);
// The bar and the keys line on row 23.
void RestoreKeysRow(pc::Screen& screen);
// Bars on rows 1, 2 and 23, the keys line, the title and the date.
void DrawHeading(pc::Machine& machine);
// The screen cleared, the banner line, an empty line and message lines in white on black.
void ShowBannerMessage(pc::Screen& screen, std::initializer_list<std::string_view> lines);

// A whole number right-aligned in a field of width characters with commas between groups
// of three digits ("#####," is width 6); wider numbers are written whole.
std::string FormatGrouped(std::uint64_t number, int width);
// The line counter of row 2: the top line, and with withTotal "/" and the line total.
void WriteLineCounter(pc::Screen& screen, std::int64_t top, std::int64_t total, bool withTotal);

}  // namespace pelk::viewer

// The picture of the visual page a window shows: its pixels in the EGA colours, with the
// blinking text cells of the text mode shown or hidden.
#pragma once

#include <cstdint>
#include <span>

#include "pc/screen.h"

namespace pc {

// Blinking text shows and hides by turns, each phase this long (about twice a second).
constexpr int kBlinkPhaseMs = 500;

// True when the visual page is in the text mode and holds a blinking cell.
bool ShowsBlinkingText(const Screen& screen);

// Fills out (kScreenWidth x kScreenHeight, row by row) with the visual page as 0xAARRGGBB;
// with blinkingHidden the blinking cells of the text mode show only their background.
void PaintPage(const Screen& screen, bool blinkingHidden, std::span<std::uint32_t> out);

// A text cell of the visual page as a terminal shows it: the cell itself where text was
// written last, else a blank in the colour most of its pixels have (graphics drew there).
Cell ShownTextCell(const Screen& screen, int row, int column);

}  // namespace pc

// The picture of the visual page a window shows: its pixels in the EGA colours, with the
// blinking text cells of the text mode shown or hidden.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pc/screen.h"

namespace pc {

// Blinking text shows and hides by turns, each phase this long (about twice a second).
constexpr int kBlinkPhaseMs = 500;

struct CellPlace {
  int row = 1, column = 1;
};

// The blinking text cells of the visual page, row by row; none outside the text mode.
std::vector<CellPlace> BlinkingCells(const Screen& screen);

// Fills out (kScreenWidth x kScreenHeight, row by row) with the visual page as 0xAARRGGBB;
// with blinkingHidden the blinking cells of the text mode show only their background.
void PaintPage(const Screen& screen, bool blinkingHidden, std::span<std::uint32_t> out);

// Paints only the given cells of out, as PaintPage would: where only the blink phase turned,
// this is all of the picture that changes.
void PaintCells(const Screen& screen, std::span<const CellPlace> cells, bool blinkingHidden,
                std::span<std::uint32_t> out);

// A text cell of the visual page as a terminal shows it: the cell itself where text was
// written last, else a blank in the colour most of its pixels have (graphics drew there).
Cell ShownTextCell(const Screen& screen, int row, int column);

}  // namespace pc

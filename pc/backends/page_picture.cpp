/*
 * Turns the palette numbers of the visual page into 32-bit pixels in a buffer the caller owns.
 * PaintPage converts the whole page and then lets PaintCells paint over the cells BlinkingCells
 * finds, so a full paint and a repaint for the blink phase agree. ShownTextCell goes the other
 * way, from pixels back to a character cell. Nothing is kept between calls.
 */
#include "pc/backends/page_picture.h"

namespace pc {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

std::uint32_t Argb(int colour) { return kOpaque | kEgaPalette[colour & 15]; }

}  // namespace

std::vector<CellPlace> BlinkingCells(const Screen& screen) {
  std::vector<CellPlace> cells;
  if (screen.Mode() != ScreenMode::Text80x25) return cells;
  for (int row = 1; row <= kTextRows; ++row)
    for (int column = 1; column <= kTextColumns; ++column)
      if (screen.CellAt(row, column).blink) cells.push_back({row, column});
  return cells;
}

void PaintPage(const Screen& screen, bool blinkingHidden, std::span<std::uint32_t> out) {
  const std::uint8_t* pixels = screen.PagePixels(screen.VisualPage());
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) out[i] = Argb(pixels[i]);
  if (blinkingHidden) PaintCells(screen, BlinkingCells(screen), true, out);
}

// Pixels outside the listed cells keep what out already holds, so out must hold an earlier picture
// of the same page. Places count from 1 and are not checked here.
void PaintCells(const Screen& screen, std::span<const CellPlace> cells, bool blinkingHidden,
                std::span<std::uint32_t> out) {
  const std::uint8_t* pixels = screen.PagePixels(screen.VisualPage());
  for (const CellPlace& place : cells) {
    const Cell cell = screen.CellAt(place.row, place.column);
    const bool hidden = blinkingHidden && cell.blink && screen.Mode() == ScreenMode::Text80x25;
    const std::uint32_t background = Argb(cell.bg);
    for (int y = 0; y < kCellHeight; ++y) {
      const int at =
          ((place.row - 1) * kCellHeight + y) * kScreenWidth + (place.column - 1) * kCellWidth;
      for (int x = 0; x < kCellWidth; ++x) out[at + x] = hidden ? background : Argb(pixels[at + x]);
    }
  }
}

Cell ShownTextCell(const Screen& screen, int row, int column) {
  Cell cell = screen.CellAt(row, column);
  if (cell.known) return cell;
  int counts[16] = {};
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      int colour = screen.PixelOf(screen.VisualPage(), (column - 1) * kCellWidth + x,
                                  (row - 1) * kCellHeight + y);
      ++counts[colour & 15];
    }
  int most = 0;
  // Only a larger count wins, so on a tie the lower colour number stays: equal counts of 0 and 4
  // give 0.
  for (int c = 1; c < 16; ++c)
    if (counts[c] > counts[most]) most = c;
  Cell shown;
  shown.ch = ' ';
  shown.fg = 7;
  shown.bg = static_cast<std::uint8_t>(most);
  return shown;
}

}  // namespace pc

// The screen's pages, pixels and text cells: mode switches, page flips and copies, the one
// place pixels are written (the glyphs of text cells among them), and reading them back.
#include "pc/screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "pc/font.h"
#include "pc/screen_internal.h"

namespace pc {

using namespace screen_internal;

namespace {
int CellIndex(int row, int column) { return (row - 1) * kTextColumns + (column - 1); }
}  // namespace

Screen::Screen() { SetMode(ScreenMode::Graphics640x350); }

void Screen::SetMode(ScreenMode mode) {
  mode_ = mode;
  fg_ = mode == ScreenMode::Graphics640x350 ? 15 : 7;
  bg_ = 0;
  blink_ = false;
  const Cell blank{' ', static_cast<std::uint8_t>(fg_), 0, false, true};
  for (int p = 0; p < kPageCount; ++p) {
    pixels_[p].assign(kScreenWidth * kScreenHeight, 0);
    cells_[p].chars.fill(blank.ch);
    cells_[p].attributes.fill(AttributeOf(blank));
  }
  undrawn_ = {};
  pending_ = {};
  top_ = 1;
  bottom_ = kTextRows;
  row_ = column_ = 1;
  active_ = visual_ = 0;
  ++changes_;
  if (listener_) listener_->OnClear();
}

void Screen::SetActivePage(int page) {
  RequirePage(page);
  SettleScrolls();
  active_ = page;
}

void Screen::SetVisualPage(int page) {
  RequirePage(page);
  if (page != visual_) ++changes_;
  visual_ = page;
}

void Screen::CopyPage(int from, int to) {
  RequirePage(from);
  RequirePage(to);
  if (from == to) return;
  SettleScrolls();
  pixels_[to] = pixels_[from];
  cells_[to] = cells_[from];
  undrawn_[to] = undrawn_[from];
  Touch(to);
}

int Screen::Pixel(int x, int y) const { return PixelOf(active_, x, y); }

int Screen::PixelOf(int page, int x, int y) const {
  RequirePage(page);
  if (!OnScreen(x, y)) return -1;
  SettleScrollsBeforeReading();
  RenderRowsBeforeReading(page, y / kCellHeight + 1, y / kCellHeight + 1);
  return pixels_[page][y * kScreenWidth + x];
}

// The one way graphics change a pixel: clipped, and where the colour really changes the
// text cell under it is no longer known.
void Screen::PutPixel(int page, int x, int y, int colour) {
  if (!OnScreen(x, y)) return;
  SettleScrolls();
  RenderRows(page, y / kCellHeight + 1, y / kCellHeight + 1);
  std::uint8_t& pixel = pixels_[page][y * kScreenWidth + x];
  if (pixel == colour) return;
  pixel = static_cast<std::uint8_t>(colour);
  cells_[page].attributes[CellIndex(y / kCellHeight + 1, x / kCellWidth + 1)] &= ~kKnownBit;
  Touch(page);
}

// The glyphs' pixels of cells: the foreground colour where the glyph has a dot, the rest of
// each cell in the background colour.
void Screen::DrawCellPixels(int page, int at, int count, bool& changed) {
  // A glyph row of 8 pixels at once: its bits spread to a byte mask, the leftmost pixel
  // (the top bit) first in memory.
  static_assert(kCellWidth == 8);
  static const std::array<std::uint64_t, 256> spread = [] {
    std::array<std::uint64_t, 256> masks{};
    for (int bits = 0; bits < 256; ++bits) {
      std::uint8_t bytes[8] = {};
      for (int dx = 0; dx < 8; ++dx) bytes[dx] = (bits & (0x80 >> dx)) ? 0xFF : 0;
      std::memcpy(&masks[bits], bytes, sizeof bytes);
    }
    return masks;
  }();
  constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
  const int y0 = at / kTextColumns * kCellHeight;
  for (int cell = at; cell < at + count; ++cell) {
    const auto& glyph = Glyph(cells_[page].chars[cell]);
    const std::uint16_t attribute = cells_[page].attributes[cell];
    const std::uint64_t fg = (attribute & 15) * kEveryByte, bg = (attribute >> 4 & 15) * kEveryByte;
    std::uint8_t* line = &pixels_[page][y0 * kScreenWidth + cell % kTextColumns * kCellWidth];
    for (int dy = 0; dy < kCellHeight; ++dy, line += kScreenWidth) {
      const std::uint64_t mask = spread[glyph[dy]];
      std::uint64_t colours = (fg & mask) | (bg & ~mask), before = 0;
      std::memcpy(&before, line, sizeof before);
      changed |= before != colours;
      std::memcpy(line, &colours, sizeof colours);
    }
  }
}

void Screen::RenderRows(int page, int first, int last) {
  for (int row = first; row <= last; ++row) {
    if (!undrawn_[page][row - 1]) continue;
    undrawn_[page][row - 1] = false;
    bool changed = false;  // the shadow already told of every change
    DrawCellPixels(page, CellIndex(row, 1), kTextColumns, changed);
  }
}

Cell Screen::CellAt(int page, int row, int column) const {
  RequirePage(page);
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) return Cell{};
  SettleScrollsBeforeReading();
  const int at = CellIndex(row, column);
  return CellOf(cells_[page].chars[at], cells_[page].attributes[at]);
}

const std::uint8_t* Screen::PagePixels(int page) const {
  SettleScrollsBeforeReading();
  RenderRowsBeforeReading(page, 1, kTextRows);
  return pixels_[page].data();
}

std::string Screen::RowText(int row) const { return RowText(visual_, row); }

std::string Screen::RowText(int page, int row) const {
  std::string text(kTextColumns, ' ');
  for (int column = 1; column <= kTextColumns; ++column) {
    const Cell cell = CellAt(page, row, column);
    if (cell.known) text[column - 1] = static_cast<char>(cell.ch);
  }
  return text;
}

}  // namespace pc

// Text on the screen: the cursor, colours, printing with wrap and the scrolling viewport,
// and clearing.
//
// Cursor rules, as BASIC kept them:
// - Printing the 80th character of a row leaves the cursor logically past the row
//   (CursorColumn() is then 81); the next character goes to column 1 of the next row.
//   So a full row at the bottom of the viewport does not scroll until something follows.
// - A line end moves to column 1 of the next row; from the viewport's last row it scrolls
//   the viewport up one row instead. A cursor placed below the viewport moves down to row
//   25 and stays there.
#include <algorithm>

#include "pc/screen.h"
#include "pc/screen_internal.h"

namespace pc {

using namespace screen_internal;

namespace {

constexpr int kBlinkOffset = 16;  // foregrounds 16..31 are 0..15 blinking

Cell TextCell(std::uint8_t ch, int fg, int bg, bool blink) {
  return Cell{ch, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg), blink, true};
}

}  // namespace

void Screen::Locate(int row, int column) {
  Require(row >= 1 && row <= kTextRows && column >= 1 && column <= kTextColumns,
          "cursor position out of range");
  row_ = row;
  column_ = column;
}

// The foreground is kept as given (Foreground() returns it); in the graphics mode there is
// no blink, and a foreground of 16..31 draws as 0..15.
void Screen::SetColour(int foreground, int background) {
  Require(foreground >= 0 && foreground < 2 * kBlinkOffset, "colour out of range");
  RequireColour(background);
  fg_ = foreground;
  blink_ = foreground >= kBlinkOffset && mode_ == ScreenMode::Text80x25;
  bg_ = background;
}

void Screen::PrintAt(int row, int column, std::string_view cp437, int foreground,
                     int background, bool newline) {
  SetColour(foreground, background);
  Locate(row, column);
  Print(cp437, newline);
}

void Screen::Print(std::string_view cp437, bool newline) {
  auto nextLine = [this] {
    column_ = 1;
    if (row_ == bottom_) ScrollViewport();
    else row_ = std::min(row_ + 1, kTextRows);
  };
  for (unsigned char ch : cp437) {
    if (column_ > kTextColumns) nextLine();
    DrawCell(active_, row_, column_, TextCell(ch, fg_ % kBlinkOffset, bg_, blink_));
    ++column_;
  }
  if (newline) nextLine();
  if (listener_) listener_->OnPrint(cp437, fg_, bg_, newline);
}

void Screen::SetViewport(int top, int bottom) {
  Require(top >= 1 && top <= bottom && bottom <= kTextRows, "viewport out of range");
  top_ = top;
  bottom_ = bottom;
  row_ = top_;
  column_ = 1;
}

// Rows top+1..bottom of the active page move up one row, pixels and shadow; the last row
// is cleared in the background colour.
void Screen::ScrollViewport() {
  const int rowPixels = kCellHeight * kScreenWidth;
  auto& pixels = pixels_[active_];
  auto& cells = cells_[active_];
  std::copy(pixels.begin() + top_ * rowPixels, pixels.begin() + bottom_ * rowPixels,
            pixels.begin() + (top_ - 1) * rowPixels);
  std::copy(cells.begin() + top_ * kTextColumns, cells.begin() + bottom_ * kTextColumns,
            cells.begin() + (top_ - 1) * kTextColumns);
  Touch(active_);
  ClearRows(bottom_, bottom_);
}

void Screen::ClearRows(int first, int last) {
  for (int row = first; row <= last; ++row)
    for (int column = 1; column <= kTextColumns; ++column)
      DrawCell(active_, row, column, TextCell(' ', fg_ % kBlinkOffset, bg_, false));
}

// Both clears leave the cursor at the top of the viewport, the home of BASIC's cursor.
void Screen::ClearScreen() {
  ClearRows(1, kTextRows);
  row_ = top_;
  column_ = 1;
  if (listener_) listener_->OnClear();
}

void Screen::ClearViewport() {
  ClearRows(top_, bottom_);
  row_ = top_;
  column_ = 1;
  if (listener_) listener_->OnClear();
}

}  // namespace pc

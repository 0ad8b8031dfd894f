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
#include <cstring>

#include "pc/font.h"
#include "pc/screen.h"
#include "pc/screen_internal.h"

namespace pc {

using namespace screen_internal;

namespace {

constexpr int kBlinkOffset = 16;  // foregrounds 16..31 are 0..15 blinking

Cell TextCell(std::uint8_t ch, int fg, int bg, bool blink) {
  return Cell{ch, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg), blink, true};
}

// Gives count cells (at most a row) the characters text and the one attribute; whether any
// cell looked different before. Eight cells at a time as machine words: where count is not
// a multiple of eight the last eight overlap the eight before them (a cell written twice is
// written the same both times), and a run shorter than eight goes four and four, or cell by
// cell.
bool WriteCells(std::uint8_t* chars, std::uint16_t* attributes, std::size_t count,
                const char* text, std::uint16_t attribute) {
  auto exchange = [](auto* at, auto word) {
    decltype(word) before;
    std::memcpy(&before, at, sizeof before);
    std::memcpy(at, &word, sizeof word);
    return static_cast<std::uint64_t>(before ^ word);
  };
  auto load = [](const char* at, auto word) {
    std::memcpy(&word, at, sizeof word);
    return word;
  };
  const std::uint64_t fours = attribute * 0x0001000100010001ull;
  auto eight = [&](std::size_t i) {
    return exchange(chars + i, load(text + i, std::uint64_t{})) |
           exchange(attributes + i, fours) | exchange(attributes + i + 4, fours);
  };
  auto four = [&](std::size_t i) {
    return exchange(chars + i, load(text + i, std::uint32_t{})) | exchange(attributes + i, fours);
  };
  std::uint64_t differs = 0;
  if (count >= 8) {
    // The whole eights before the last eight, written without a loop: a run is at most a
    // row, and a loop here costs more to set up than the few words it writes.
    static_assert(kTextColumns <= 80);
    const std::size_t last = count - 8;
    switch ((last + 7) / 8) {
      case 9: differs |= eight(64); [[fallthrough]];
      case 8: differs |= eight(56); [[fallthrough]];
      case 7: differs |= eight(48); [[fallthrough]];
      case 6: differs |= eight(40); [[fallthrough]];
      case 5: differs |= eight(32); [[fallthrough]];
      case 4: differs |= eight(24); [[fallthrough]];
      case 3: differs |= eight(16); [[fallthrough]];
      case 2: differs |= eight(8); [[fallthrough]];
      case 1: differs |= eight(0); [[fallthrough]];
      default: differs |= eight(last);
    }
  } else if (count >= 4) {
    differs = four(0) | four(count - 4);
  } else {
    for (std::size_t i = 0; i < count; ++i)
      differs |= exchange(chars + i, static_cast<std::uint8_t>(text[i])) |
                 exchange(attributes + i, attribute);
  }
  return differs != 0;
}

// Gives a row of cells the one character and attribute; with kTell, whether any cell looked
// different before (else true). Loops of a fixed length over one array each, which the
// compiler turns into vector operations.
template <bool kTell>
bool FillRow(std::uint8_t* chars, std::uint16_t* attributes, std::uint8_t ch,
             std::uint16_t attribute) {
  if constexpr (!kTell) {
    std::memset(chars, ch, kTextColumns);
    std::fill_n(attributes, kTextColumns, attribute);
    return true;
  }
  std::uint8_t charsDiffer = 0;
  for (int i = 0; i < kTextColumns; ++i) {
    charsDiffer |= chars[i] ^ ch;
    chars[i] = ch;
  }
  std::uint16_t attributesDiffer = 0;
  for (int i = 0; i < kTextColumns; ++i) {
    attributesDiffer |= attributes[i] ^ attribute;
    attributes[i] = attribute;
  }
  return (charsDiffer | attributesDiffer) != 0;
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
  const std::uint16_t attribute = AttributeOf(TextCell(' ', fg_ % kBlinkOffset, bg_, blink_));
  // A row's worth at a time: the characters up to the row's end, then the next line.
  for (std::size_t i = 0; i < cp437.size();) {
    if (column_ > kTextColumns) nextLine();
    const std::size_t n =
        std::min(cp437.size() - i, static_cast<std::size_t>(kTextColumns - column_ + 1));
    DrawRowText(active_, row_, column_, cp437.substr(i, n), attribute);
    column_ += static_cast<int>(n);
    i += n;
  }
  if (newline) nextLine();
  if (listener_) listener_->OnPrint(cp437, fg_, bg_, newline);
}

// Writes text cells: their glyphs' pixels in the foreground colour, the rest of each cell in
// the background colour, and the shadow. On a row whose pixels are not drawn yet only the
// shadow changes; the pixels follow from it when they are drawn. One change for the run.
inline void Screen::DrawRowText(int page, int row, int column, std::string_view text,
                                std::uint16_t attribute) {
  SettleScrollsUnlessLastRow(page, row, row);
  const int at = (row - 1) * kTextColumns + (column - 1), count = static_cast<int>(text.size());
  bool changed = WriteCells(&cells_[page].chars[at], &cells_[page].attributes[at], count,
                            text.data(), attribute);
  if (!undrawn_[page][row - 1]) DrawCellPixels(page, at, count, changed);
  if (changed) Touch(page);
}

void Screen::SetViewport(int top, int bottom) {
  Require(top >= 1 && top <= bottom && bottom <= kTextRows, "viewport out of range");
  SettleScrolls();
  top_ = top;
  bottom_ = bottom;
  row_ = top_;
  column_ = 1;
}

// Rows top+1..bottom of the active page move up one row, pixels and shadow; the last row
// is cleared in the background colour. The rows above the last move when the scrolls
// settle (SettleScrolls); until then each scroll keeps the last row as it leaves (its
// pixels only when they are drawn).
void Screen::ScrollViewport() {
  if (pending_.kept > 0 &&
      (pending_.page != active_ || pending_.top != top_ || pending_.bottom != bottom_))
    SettleScrolls();
  const int above = bottom_ - top_;  // rows above the last
  if (above > 0) {
    const int rowPixels = kCellHeight * kScreenWidth;
    if (pending_.kept == 0) {
      pending_.page = active_;
      pending_.top = top_;
      pending_.bottom = bottom_;
      pending_.pixels.resize(static_cast<std::size_t>(above) * rowPixels);
      pending_.undrawn.fill(false);
    }
    int slot;
    if (pending_.kept < above) {
      slot = (pending_.first + pending_.kept++) % above;
    } else {
      slot = pending_.first;  // the oldest kept row has scrolled out of the viewport
      pending_.first = (pending_.first + 1) % above;
    }
    const bool undrawn = undrawn_[active_][bottom_ - 1];
    pending_.undrawn[slot] = undrawn;
    if (!undrawn)
      std::copy_n(pixels_[active_].begin() + (bottom_ - 1) * rowPixels, rowPixels,
                  pending_.pixels.begin() + slot * rowPixels);
    cells_[active_].CopyRowTo((bottom_ - 1) * kTextColumns, pending_.cells, slot * kTextColumns);
  }
  Touch(active_);  // whatever the rows held: the new last row is told of with the rest
  BlankRows<false>(bottom_, bottom_);
}

// Applies the scrolls kept pending: the rows above the last move up by the number kept,
// and the kept rows, oldest first, fill the rows just above the last.
void Screen::SettleScrolls() {
  if (pending_.kept == 0) return;
  const int rowPixels = kCellHeight * kScreenWidth;
  const int above = pending_.bottom - pending_.top, kept = pending_.kept;
  const int first = pending_.top - 1;  // 0-based row of the viewport's top
  auto& pixels = pixels_[pending_.page];
  auto& cells = cells_[pending_.page];
  auto& undrawn = undrawn_[pending_.page];
  std::copy(pixels.begin() + (first + kept) * rowPixels, pixels.begin() + (first + above) * rowPixels,
            pixels.begin() + first * rowPixels);
  cells.CopyTo((first + kept) * kTextColumns, cells, first * kTextColumns,
               (above - kept) * kTextColumns);
  std::copy(undrawn.begin() + first + kept, undrawn.begin() + first + above,
            undrawn.begin() + first);
  for (int i = 0; i < kept; ++i) {
    const int slot = (pending_.first + i) % above, row = first + above - kept + i;
    undrawn[row] = pending_.undrawn[slot];
    if (!undrawn[row])
      std::copy_n(pending_.pixels.begin() + slot * rowPixels, rowPixels,
                  pixels.begin() + row * rowPixels);
    pending_.cells.CopyRowTo(slot * kTextColumns, cells, row * kTextColumns);
  }
  pending_.kept = pending_.first = 0;
}

// As drawing a blank in every cell, a row at a time: a blank is all background, and a
// cell whose shadow is known already shows what its shadow says. The cleared rows' pixels
// are drawn from their blanks when they are needed.
void Screen::ClearRows(int first, int last) {
  SettleScrollsUnlessLastRow(active_, first, last);
  if (BlankRows<true>(first, last)) Touch(active_);
}

template <bool kTell>
bool Screen::BlankRows(int first, int last) {
  const Cell blank = TextCell(' ', fg_ % kBlinkOffset, bg_, false);
  // A blank draws as background only when its glyph is empty; else its pixels are drawn now.
  static const bool blankGlyphEmpty = [] {
    for (std::uint8_t bits : Glyph(' '))
      if (bits != 0) return false;
    return true;
  }();
  const std::uint16_t attribute = AttributeOf(blank);
  bool changed = false;
  for (int row = first; row <= last; ++row) {
    const int at = (row - 1) * kTextColumns;
    changed |= FillRow<kTell>(&cells_[active_].chars[at], &cells_[active_].attributes[at],
                              blank.ch, attribute);
    undrawn_[active_][row - 1] = true;
    if (!blankGlyphEmpty) RenderRows(active_, row, row);
  }
  return changed;
}

void Screen::TextCells::CopyTo(int at, TextCells& to, int toAt, int count) const {
  std::copy_n(chars.begin() + at, count, to.chars.begin() + toAt);
  std::copy_n(attributes.begin() + at, count, to.attributes.begin() + toAt);
}

// As CopyTo of a row; a copy of known size, which the compiler writes out in place.
void Screen::TextCells::CopyRowTo(int at, TextCells& to, int toAt) const {
  std::memcpy(&to.chars[toAt], &chars[at], kTextColumns * sizeof chars[0]);
  std::memcpy(&to.attributes[toAt], &attributes[at], kTextColumns * sizeof attributes[0]);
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

// Text cells written in runs: each print writes exactly its cells, the pixels are what the
// glyphs say, rows kept by pending scrolls read back as printed, and the change count moves
// for every visible change and for nothing else. The expectations here are worked out from
// the glyphs alone, not from another screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "pc/font.h"
#include "pc/screen.h"

namespace pc {
namespace {

// What one cell should show.
struct Shown {
  char ch;
  int fg, bg;
};

// Checks the cell at (row, column) of page 0 and its 8x14 pixels against what it should show.
void ExpectCell(const Screen& screen, int row, int column, Shown shown) {
  const Cell cell = screen.CellAt(0, row, column);
  ASSERT_TRUE(cell.known) << "row " << row << " column " << column;
  ASSERT_EQ(cell.ch, static_cast<std::uint8_t>(shown.ch)) << "row " << row << " column " << column;
  ASSERT_EQ(cell.fg, shown.fg) << "row " << row << " column " << column;
  ASSERT_EQ(cell.bg, shown.bg) << "row " << row << " column " << column;
  const auto& glyph = Glyph(static_cast<std::uint8_t>(shown.ch));
  for (int dy = 0; dy < kCellHeight; ++dy)
    for (int dx = 0; dx < kCellWidth; ++dx) {
      const int expected = (glyph[dy] & (0x80 >> dx)) ? shown.fg : shown.bg;
      ASSERT_EQ(screen.PixelOf(0, (column - 1) * kCellWidth + dx, (row - 1) * kCellHeight + dy),
                expected)
          << "row " << row << " column " << column << " pixel " << dx << "," << dy;
    }
}

// The background row every run is printed over: letters in green on blue.
constexpr int kRow = 3, kUnderFg = 2, kUnderBg = 1;
char UnderChar(int column) { return static_cast<char>('a' + column % 26); }
std::string RunText(int length) {
  std::string text;
  for (int k = 0; k < length; ++k) text += static_cast<char>('A' + k % 26);
  return text;
}

// A run of any length from any column writes just its cells, on a row whose pixels are not
// drawn yet (cleared, then printed on) and on one already drawn alike.
TEST(TextCellsTest, ARunOfAnyLengthWritesExactlyItsCells) {
  for (bool drawnFirst : {false, true}) {
    for (int length = 1; length <= kTextColumns; ++length) {
      std::vector<int> columns = {1, 2, 3, kTextColumns - length + 1};
      if (length < kTextColumns - 4) columns.push_back(5);
      for (int column : columns) {
        if (column < 1 || column + length - 1 > kTextColumns) continue;
        SCOPED_TRACE((drawnFirst ? "drawn row, " : "undrawn row, ") + std::to_string(length) +
                     " cells from column " + std::to_string(column));
        Screen screen;
        screen.ClearScreen();
        screen.SetColour(kUnderFg, kUnderBg);
        screen.Locate(kRow, 1);
        std::string under;
        for (int c = 1; c <= kTextColumns; ++c) under += UnderChar(c);
        screen.Print(under);
        if (drawnFirst) screen.PagePixels(0);
        screen.SetColour(14, 4);
        screen.Locate(kRow, column);
        screen.Print(RunText(length));
        for (int c = 1; c <= kTextColumns; ++c) {
          const bool inRun = c >= column && c < column + length;
          ExpectCell(screen, kRow, c,
                     inRun ? Shown{RunText(length)[c - column], 14, 4}
                           : Shown{UnderChar(c), kUnderFg, kUnderBg});
        }
        for (int c : {1, 40, 80}) {
          ExpectCell(screen, kRow - 1, c, Shown{' ', 15, 0});
          ExpectCell(screen, kRow + 1, c, Shown{' ', 15, 0});
        }
      }
    }
  }
}

// Printing a run over itself changes nothing and moves no count; a run that differs from
// the row in just one cell, at any place in the run and in any way (its character, its
// colours, its blink, or graphics drawn over it), moves the count.
TEST(TextCellsTest, TheChangeCountMovesForAnyCellThatChanges) {
  enum class Difference { Character, Foreground, Background, Blink, DrawnOver };
  const std::vector<Difference> differences = {Difference::Character, Difference::Foreground,
                                               Difference::Background, Difference::Blink,
                                               Difference::DrawnOver};
  for (int length : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 25, 26, 64, 79, 80}) {
    for (bool drawn : {false, true}) {
      Screen graphics, text;
      text.SetMode(ScreenMode::Text80x25);
      const int column = kTextColumns - length + 1 > 3 ? 3 : 1;
      const std::string run = RunText(length);
      for (int at = 0; at < length; ++at) {
        for (Difference difference : differences) {
          SCOPED_TRACE(std::to_string(length) + " cells, " + (drawn ? "drawn" : "undrawn") +
                       ", cell " + std::to_string(at) + ", difference " +
                       std::to_string(static_cast<int>(difference)));
          Screen& screen = difference == Difference::Blink ? text : graphics;
          const int fg = difference == Difference::Blink ? 16 + 14 : 14;
          auto print = [&](const std::string& what, int foreground, int background) {
            screen.SetColour(foreground, background);
            screen.Locate(kRow, column);
            screen.Print(what);
          };
          screen.ClearScreen();
          print(run, fg, 4);
          if (drawn) screen.PagePixels(0);
          std::string other = run;
          switch (difference) {
            case Difference::Character:
              other[at] = other[at] == 'x' ? 'y' : 'x';
              print(other, fg, 4);
              break;
            case Difference::Foreground:
              screen.Locate(kRow, column + at), screen.SetColour(fg - 1, 4);
              screen.Print(run.substr(at, 1));
              break;
            case Difference::Background:
              screen.Locate(kRow, column + at), screen.SetColour(fg, 5);
              screen.Print(run.substr(at, 1));
              break;
            case Difference::Blink:
              screen.Locate(kRow, column + at), screen.SetColour(14, 4);
              screen.Print(run.substr(at, 1));
              break;
            case Difference::DrawnOver: {
              const int x = (column + at - 1) * kCellWidth + 3, y = (kRow - 1) * kCellHeight + 13;
              screen.SetPixel(x, y, screen.Pixel(x, y) == 9 ? 10 : 9);
              break;
            }
          }
          const auto before = screen.ChangeCount();
          print(run, fg, 4);
          EXPECT_GT(screen.ChangeCount(), before);
          const auto after = screen.ChangeCount();
          print(run, fg, 4);
          EXPECT_EQ(screen.ChangeCount(), after);
          if (::testing::Test::HasFailure()) return;
        }
      }
    }
  }
}

// Clearing rows moves the count when any one of their cells was not already a blank of the
// clearing colours, and not when all were.
TEST(TextCellsTest, ClearingMovesTheChangeCountOnlyWhenACellChanges) {
  for (int column = 1; column <= kTextColumns; ++column) {
    SCOPED_TRACE("column " + std::to_string(column));
    Screen screen;
    screen.SetViewport(kRow, kRow);
    screen.SetColour(7, 2);
    screen.ClearViewport();
    const auto blank = screen.ChangeCount();
    screen.ClearViewport();
    EXPECT_EQ(screen.ChangeCount(), blank);
    for (int kind = 0; kind < 3; ++kind) {
      if (kind == 0) screen.Locate(kRow, column), screen.Print("!");
      if (kind == 1) screen.SetColour(7, 3), screen.Locate(kRow, column), screen.Print(" ");
      if (kind == 2) screen.SetPixel((column - 1) * kCellWidth, (kRow - 1) * kCellHeight, 5);
      screen.SetColour(7, 2);
      const auto before = screen.ChangeCount();
      screen.ClearViewport();
      EXPECT_GT(screen.ChangeCount(), before) << "kind " << kind;
      ExpectCell(screen, kRow, column, Shown{' ', 7, 2});
    }
  }
}

// The text screen as plainly as it can be kept: every cell of the 25 rows, the cursor, and
// the viewport scrolled a row at a time by moving every row.
struct TextModel {
  std::vector<std::vector<Shown>> rows = std::vector<std::vector<Shown>>(
      kTextRows + 1, std::vector<Shown>(kTextColumns + 1, {' ', 15, 0}));
  int row = 1, column = 1, top = 1, bottom = kTextRows, fg = 15, bg = 0;
  void NextLine() {
    column = 1;
    if (row != bottom) {
      row = std::min(row + 1, kTextRows);
      return;
    }
    for (int r = top; r < bottom; ++r) rows[r] = rows[r + 1];
    rows[bottom].assign(kTextColumns + 1, Shown{' ', fg, bg});
  }
  void Print(const std::string& text, bool newline) {
    for (char ch : text) {
      if (column > kTextColumns) NextLine();
      rows[row][column++] = Shown{ch, fg, bg};
    }
    if (newline) NextLine();
  }
};

// A listing printed line after line into the viewport, each line in pieces of different
// colours, some lines wrapping: what is read back at the end, however it was kept while the
// viewport scrolled (its pixels drawn or not when a row scrolled up), is what scrolling row
// by row leaves, cells and pixels alike.
TEST(TextCellsTest, AListingReadsBackAsPrintedAfterManyScrolls) {
  constexpr int kTop = 5, kBottom = 20;
  std::vector<std::pair<int, int>> cases;  // lines, and how often the pixels are read (0: never)
  for (int lines : {3, 15, 16, 17, 31, 100})
    for (int readEvery : {0, 1, 6}) cases.emplace_back(lines, readEvery);
  for (const auto& [lines, readEvery] : cases) {
    SCOPED_TRACE(std::to_string(lines) + " lines, read every " + std::to_string(readEvery));
    Screen screen;
    screen.FilledBox(0, 50, 639, 292, 0);
    screen.SetViewport(kTop, kBottom);
    TextModel model;
    model.top = model.row = kTop, model.bottom = kBottom;
    auto print = [&](const std::string& text, int fg, int bg, bool newline) {
      screen.SetColour(fg, bg), screen.Print(text, newline);
      model.fg = fg, model.bg = bg, model.Print(text, newline);
    };
    // Line n: a yellow name column, the rest in white, then a bar; every seventh line wraps.
    for (int n = 0; n < lines; ++n) {
      print("Player " + std::to_string(n) + std::string(n % 10, '.'), 14, n % 3, false);
      print(" game " + std::to_string(n * 7), 15, n % 3, false);
      print(std::string(n % 7 == 0 ? 70 : n % 30, '\xDB'), 1 + n % 15, n % 3, false);
      print("", 15, n % 3, true);
      if (readEvery > 0 && n % readEvery == 0) screen.PagePixels(0);
    }
    for (int row = 1; row <= kTextRows; ++row)
      for (int column = 1; column <= kTextColumns; ++column) {
        ExpectCell(screen, row, column, model.rows[row][column]);
        if (::testing::Test::HasFatalFailure()) return;
      }
    EXPECT_EQ(screen.CursorRow(), model.row);
  }
}

}  // namespace
}  // namespace pc

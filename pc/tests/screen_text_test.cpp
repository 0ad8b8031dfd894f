// Text on the screen: glyphs in cells, wrap, the scrolling viewport, pages and the dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "pc/error.h"
#include "pc/font.h"
#include "pc/screen.h"
#include "pc/snapshot.h"

namespace pc {
namespace {

// The pixel (dx, dy) of the cell at (row, column) on the visual page.
int CellPixel(const Screen& screen, int row, int column, int dx, int dy) {
  // Row and column count from 1, dx and dy from 0. With 8 x 14 cells, row 7, column 80, offset (7,
  // 13) is the pixel (639, 97).
  return screen.PixelOf(screen.VisualPage(), (column - 1) * kCellWidth + dx,
                        (row - 1) * kCellHeight + dy);
}

// On an all-blank text the search gives npos, and npos + 1 wraps to 0, so everything is erased and
// the result is empty.
std::string Trimmed(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

// Both screens hold the same page: every pixel, and every cell's character, colours, blink
// and whether it is known.
void ExpectSamePage(const Screen& a, const Screen& b, int page) {
  const std::uint8_t* pixels = a.PagePixels(page);
  EXPECT_TRUE(std::equal(pixels, pixels + kScreenWidth * kScreenHeight, b.PagePixels(page)))
      << "page " << page;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const Cell x = a.CellAt(page, row, column), y = b.CellAt(page, row, column);
      ASSERT_TRUE(x.ch == y.ch && x.fg == y.fg && x.bg == y.bg && x.blink == y.blink &&
                  x.known == y.known)
          << "page " << page << " row " << row << " column " << column;
    }
  }
}

TEST(TextTest, CellsAreOpaqueGlyphsInTheirColours) {
  Screen screen;
  // A third colour under the cell: any pixel that Print failed to overwrite would show as 2 and
  // fail the check for 14 or 1 below.
  screen.FilledBox(0, 0, 639, 349, 2);
  screen.SetColour(14, 1);
  screen.Locate(3, 5);
  screen.Print("\xC9");  // the double-line top-left corner
  const Cell cell = screen.CellAt(3, 5);
  EXPECT_TRUE(cell.known);
  EXPECT_EQ(cell.ch, 0xC9);
  EXPECT_EQ(cell.fg, 14);
  EXPECT_EQ(cell.bg, 1);

  // Its horizontal strokes reach the right edge, its vertical ones the bottom, and nothing
  // lies above or left of the outer corner. (The console font draws the double lines as
  // one bold stroke, so the strokes are not counted.)
  std::set<int> rightEdge, bottomEdge;
  for (int dy = 0; dy < kCellHeight; ++dy) {
    for (int dx = 0; dx < kCellWidth; ++dx) {
      const int p = CellPixel(screen, 3, 5, dx, dy);
      ASSERT_TRUE(p == 14 || p == 1) << dx << "," << dy;
    }
    if (CellPixel(screen, 3, 5, kCellWidth - 1, dy) == 14) {
      rightEdge.insert(dy);
    }
  }
  for (int dx = 0; dx < kCellWidth; ++dx)
    if (CellPixel(screen, 3, 5, dx, kCellHeight - 1) == 14) bottomEdge.insert(dx);
  ASSERT_FALSE(rightEdge.empty());
  ASSERT_FALSE(bottomEdge.empty());
  EXPECT_EQ(CellPixel(screen, 3, 5, 0, 0), 1);
  // The sets are ordered, so begin() is the smallest entry: the topmost stroke row at the right
  // edge and the leftmost stroke column at the bottom. Both sets must be non-empty, hence the
  // asserts before this. The two strokes meet at (left, top), the outer corner.
  const int top = *rightEdge.begin(), left = *bottomEdge.begin();
  EXPECT_EQ(CellPixel(screen, 3, 5, left, top), 14);
  for (int dy = 0; dy < kCellHeight; ++dy)
    for (int dx = 0; dx < kCellWidth; ++dx)
      if (dy < top || dx < left) {
        EXPECT_EQ(CellPixel(screen, 3, 5, dx, dy), 1) << dx << "," << dy;
      }
}

TEST(TextTest, EveryByteIsAGlyphAndTheSymbolsAreNotBlank) {
  Screen screen;
  // CR and LF are printed as characters like the others: each takes a cell, and the cursor stays
  // on row 1.
  screen.Print("\r\n\x01");
  EXPECT_EQ(screen.CellAt(1, 1).ch, '\r');
  EXPECT_EQ(screen.CellAt(1, 2).ch, '\n');
  EXPECT_EQ(screen.CellAt(1, 3).ch, 1);
  EXPECT_EQ(screen.CursorRow(), 1);
  // The shadow only tells which code was printed, so the font itself is asked here whether these
  // codes have a visible shape.
  for (int code : {1, 3, 127, 65, 0xDB})
    EXPECT_NE(Glyph(code), Glyph(' ')) << "code " << code;
  EXPECT_EQ(Glyph(0), Glyph(' '));
}

// Every code has a visible glyph but the blank ones: 0, the space and 255 (no-break space).
// A character that the console font holds as an empty glyph (the pilcrow, code 20) takes a
// look-alike as one the font lacks does, or a glyph of its own, never a letter.
TEST(TextTest, EveryCodeButTheBlanksHasAVisibleGlyph) {
  const std::array<std::uint8_t, kCellHeight> empty{};
  for (int code = 0; code < 256; ++code) {
    const bool blank = code == 0 || code == ' ' || code == 255;
    EXPECT_EQ(Glyph(static_cast<std::uint8_t>(code)) == empty, blank) << "code " << code;
  }
  for (int letter = 'A'; letter <= 'z'; ++letter)
    EXPECT_NE(Glyph(20), Glyph(static_cast<std::uint8_t>(letter))) << "pilcrow drawn as " << char(letter);
}

TEST(TextTest, WrapsAfterColumn80) {
  Screen screen;
  // Columns 78 to 80 take "ABC", "DE" goes to columns 1 and 2 of row 4, and the cursor ends at
  // column 3. RowText counts from 0, so column 78 is index 77.
  screen.Locate(3, 78);
  screen.Print("ABCDE");
  EXPECT_EQ(screen.RowText(3).substr(77), "ABC");
  EXPECT_EQ(Trimmed(screen.RowText(4)), "DE");
  EXPECT_EQ(screen.CursorColumn(), 3);
}

// A full row leaves the cursor past column 80: a line end then goes to the next row only
// once, and a full last row scrolls only when more text follows.
TEST(TextTest, FullRowWrapsOnlyWhenMoreFollows) {
  Screen screen;
  const std::string full(80, 'x');
  // The second argument ends the line. If the 80th character had already moved the cursor down,
  // this line end would leave it on row 3 instead of row 2.
  screen.Print(full, true);
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 1);

  screen.Locate(24, 1);
  screen.Print("above");
  screen.Locate(25, 1);
  screen.Print(full);
  // The last row is full but nothing has scrolled yet, so "above" is still on row 24. Only the "Z"
  // pushes the full row up and takes row 25 for itself.
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(Trimmed(screen.RowText(24)), "above");
  screen.Print("Z");
  EXPECT_EQ(screen.RowText(24), full);
  EXPECT_EQ(Trimmed(screen.RowText(25)), "Z");
}

TEST(TextTest, ViewportScrollsItsOwnRowsOnly) {
  Screen screen;
  screen.Locate(4, 1);
  screen.Print("above");
  screen.Locate(8, 1);
  screen.Print("below");
  screen.SetViewport(5, 7);
  // Setting the viewport also moves the cursor to its top row, so the prints below need no Locate.
  EXPECT_EQ(screen.CursorRow(), 5);
  screen.SetColour(15, 1);
  // A, B and C fill rows 5 to 7. The line end after C scrolls A out, D goes to row 7, and its line
  // end scrolls B out. That leaves C, D and a blank row with the cursor on it.
  for (const char* line : {"A", "B", "C", "D"}) screen.Print(line, true);

  EXPECT_EQ(Trimmed(screen.RowText(4)), "above");
  EXPECT_EQ(Trimmed(screen.RowText(5)), "C");
  EXPECT_EQ(Trimmed(screen.RowText(6)), "D");
  EXPECT_EQ(Trimmed(screen.RowText(7)), "");
  EXPECT_EQ(Trimmed(screen.RowText(8)), "below");
  EXPECT_EQ(screen.CursorRow(), 7);
  // The pixels moved with the shadow, and the new row is cleared in the background colour.
  EXPECT_EQ(screen.CellAt(5, 1).bg, 1);
  EXPECT_EQ(CellPixel(screen, 7, 1, 0, 0), 1);
  EXPECT_EQ(CellPixel(screen, 7, 80, 7, 13), 1);
  // The same letter printed in the same colours on a fresh screen gives the pixels to expect. A
  // scroll that moved only the shadow would pass the RowText checks but not this comparison.
  Screen reference;
  reference.SetColour(15, 1);
  reference.Print("C");
  for (int dy = 0; dy < kCellHeight; ++dy)
    for (int dx = 0; dx < kCellWidth; ++dx)
      ASSERT_EQ(CellPixel(screen, 5, 1, dx, dy), CellPixel(reference, 1, 1, dx, dy));
}

// A listing printed line after line scrolls the viewport far more often than anything
// looks at it; however many scrolls come before the page is drawn on or read, the page is
// what scrolling one row at a time gives, pixels, cells and changes alike.
TEST(TextTest, ManyScrollsInARowLeaveWhatEachScrollLeaves) {
  struct Case {
    int top, bottom, lines;
  };
  const Case cases[] = {{5, 20, 1}, {5, 20, 15}, {5, 20, 16}, {5, 20, 17},
                        {5, 20, 40}, {1, 25, 60}, {12, 12, 5}, {3, 4, 7}};
  // Between the listings, steps that draw on or read the page in other ways.
  const std::function<void(Screen&)> steps[] = {
      [](Screen& s) { s.Locate(s.ViewportTop(), 3), s.Print("mid", false); },
      [](Screen& s) { s.FilledBox(20, 60, 300, 100, 4); },
      [](Screen& s) { s.SetActivePage(1), s.Print("other page", true), s.SetActivePage(0); },
      [](Screen& s) { s.CopyPage(0, 1); },
      [](Screen& s) { s.SetViewport(2, 9); },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + "-" + std::to_string(c.bottom) + ", " +
                 std::to_string(c.lines) + " lines");
    Screen listed, stepped;  // stepped: read after every line, so each scroll is done at once
    auto list = [&](Screen& screen, bool readEach, int round) {
      for (int n = 0; n < c.lines; ++n) {
        screen.SetColour(1 + (n + round) % 15, n % 3);
        screen.Print("line " + std::to_string(n) + std::string(n % 90, '#'), n % 4 != 3);
        if (readEach) screen.PagePixels(0);
      }
    };
    for (Screen* screen : {&listed, &stepped}) screen->SetViewport(c.top, c.bottom);
    for (int round = 0; round <= static_cast<int>(std::size(steps)); ++round) {
      list(listed, false, round);
      list(stepped, true, round);
      if (round < static_cast<int>(std::size(steps))) {
        steps[round](listed);
        steps[round](stepped);
      }
      EXPECT_EQ(listed.ChangeCount(), stepped.ChangeCount()) << "round " << round;
    }
    for (int page = 0; page < kPageCount; ++page) ExpectSamePage(listed, stepped, page);
    EXPECT_EQ(listed.CursorRow(), stepped.CursorRow());
  }
}

// Clearing rows leaves exactly what printing a blank into each of their cells leaves: over
// text, over graphics drawn across cells, in either mode.
TEST(TextTest, ClearingRowsLeavesWhatPrintingBlanksLeaves) {
  for (ScreenMode mode : {ScreenMode::Graphics640x350, ScreenMode::Text80x25}) {
    Screen cleared, printed;
    for (Screen* screen : {&cleared, &printed}) {
      screen->SetMode(mode);
      for (int row = 1; row <= kTextRows; ++row) {
        screen->SetColour(row % 16, (row + 3) % 8);
        screen->Locate(row, 1 + row % 5);
        screen->Print("text " + std::to_string(row) + std::string(row, '\xDB'));
      }
      if (mode == ScreenMode::Graphics640x350) screen->FilledBox(13, 70, 203, 150, 14);
      screen->SetViewport(4, 12);
      screen->SetColour(11, 2);
    }
    cleared.ClearViewport();
    for (int row = 4; row <= 12; ++row) {
      printed.Locate(row, 1);
      printed.Print(std::string(kTextColumns, ' '));
    }
    ExpectSamePage(cleared, printed, 0);
  }
}

// Rows cleared and then printed on have their pixels drawn only when something reads or
// draws over them; whatever comes between, a screen read only at the end holds what one
// read after every step holds: pixels, cells and changes alike.
TEST(TextTest, PixelsOfClearedRowsAreDrawnWhenReadOrDrawnOver) {
  const std::vector<std::uint8_t> image = [] {
    Screen source;
    source.FilledBox(0, 0, 11, 20, 5);
    source.SetPixel(3, 4, 12);
    return source.CaptureImage(0, 0, 11, 20);
  }();
  using Step = std::function<void(Screen&)>;
  const Step clearAll = [](Screen& s) { s.SetColour(14, 3), s.ClearScreen(); };
  const Step text = [](Screen& s) {
    s.Locate(2, 1), s.SetColour(12, 1), s.Print("text on a cleared row \xDB\xB1", true);
    s.Locate(20, 70), s.Print("wraps past the last column", false);
  };
  const Step listing = [](Screen& s) {
    s.SetViewport(5, 18);
    for (int n = 0; n < 30; ++n) s.SetColour(n % 16, n % 7), s.Print("line " + std::to_string(n), true);
  };
  const std::vector<std::vector<Step>> cases = {
      {clearAll, text, [](Screen& s) { s.SetPixel(9, 20, 6); }, text},
      {clearAll, text, [](Screen& s) { (void)s.Pixel(4, 15); }, [](Screen& s) { s.SetPixel(4, 15, 0); }},
      {text, clearAll, [](Screen& s) { s.FilledBox(5, 10, 60, 40, 2); }, text},
      {clearAll, listing, [&image](Screen& s) { s.DrawImage(image, 30, 100); }, listing},
      {clearAll, listing, [](Screen& s) { s.FloodFill(600, 340, 9, 14); }, text},
      {clearAll, text, [](Screen& s) { s.CopyPage(0, 1); }, [](Screen& s) { s.SetActivePage(1); },
       text, listing, [](Screen& s) { s.SetVisualPage(1); }, clearAll},
      {[](Screen& s) { s.SetMode(ScreenMode::Text80x25); }, clearAll, listing, text},
      // Scrolls pending move a drawn row under the cursor before it prints there.
      {clearAll, [](Screen& s) { s.FilledBox(0, 15 * kCellHeight, 639, 18 * kCellHeight - 1, 5); },
       [](Screen& s) {
         s.SetViewport(5, 18), s.Locate(18, 1);
         for (const char* line : {"a", "b", "c"}) s.Print(line, true);
       },
       [](Screen& s) { s.Locate(15, 1), s.Print("x"); }},
      {listing, [](Screen& s) { s.SetViewport(1, 25), s.ClearViewport(); }, listing,
       [](Screen& s) { (void)s.CaptureImage(0, 0, 639, 349); }, text},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE("case " + std::to_string(c));
    Screen late, early;  // early: every pixel drawn after each step
    for (const Step& step : cases[c]) {
      step(late);
      step(early);
      for (int page = 0; page < kPageCount; ++page) early.PagePixels(page);
      EXPECT_EQ(late.ChangeCount(), early.ChangeCount());
    }
    for (int page = 0; page < kPageCount; ++page) ExpectSamePage(late, early, page);
  }
}

TEST(TextTest, ClearViewportClearsOnlyItsRows) {
  Screen screen;
  screen.Print("top", true);
  screen.SetViewport(2, 3);
  screen.Print("inside");
  // The colour is changed before the clear because the cleared cells take the current background:
  // row 3 becomes 4, while row 4, just below the viewport, keeps 0.
  screen.SetColour(15, 4);
  screen.ClearViewport();
  EXPECT_EQ(Trimmed(screen.RowText(1)), "top");
  EXPECT_EQ(Trimmed(screen.RowText(2)), "");
  EXPECT_EQ(screen.CellAt(3, 80).bg, 4);
  EXPECT_EQ(screen.CellAt(4, 1).bg, 0);
}

// Each call is just outside what is allowed: a row past 25, a column below 1, a bottom row above
// the top row, a colour past 31, a third page. Only the exception's type is checked, not its code.
TEST(TextTest, OutOfRangeCallsAreIllegal) {
  Screen screen;
  EXPECT_THROW(screen.Locate(26, 1), DosError);
  EXPECT_THROW(screen.Locate(1, 0), DosError);
  EXPECT_THROW(screen.SetViewport(10, 9), DosError);
  EXPECT_THROW(screen.SetColour(32, 0), DosError);
  EXPECT_THROW(screen.SetVisualPage(2), DosError);
}

TEST(TextModeTest, ForegroundsFrom16Blink) {
  Screen screen;
  screen.SetMode(ScreenMode::Text80x25);
  EXPECT_EQ(screen.Foreground(), 7);
  // The cell splits 30 into colour 14 plus the blink flag, while Foreground() gives back the
  // undivided number.
  screen.SetColour(16 + 14, 1);
  screen.Print("!");
  const Cell cell = screen.CellAt(1, 1);
  EXPECT_TRUE(cell.blink);
  EXPECT_EQ(cell.fg, 14);
  EXPECT_EQ(cell.bg, 1);
  EXPECT_EQ(screen.Foreground(), 16 + 14);
}

TEST(PageTest, CopyPageCopiesPixelsAndShadow) {
  Screen screen;
  screen.Print("kept");
  screen.SetPixel(300, 200, 12);
  screen.CopyPage(0, 1);
  // Clears page 0 alone. The copy on page 1 must survive it, so that copying back can restore both
  // the pixel and the text.
  screen.ClearScreen();
  EXPECT_EQ(screen.PixelOf(1, 300, 200), 12);
  EXPECT_EQ(Trimmed(screen.RowText(1, 1)), "kept");
  EXPECT_EQ(screen.PixelOf(0, 300, 200), 0);
  screen.CopyPage(1, 0);
  EXPECT_EQ(Trimmed(screen.RowText(1)), "kept");
  EXPECT_EQ(screen.Pixel(300, 200), 12);
}

TEST(PageTest, DrawingOnTheHiddenPageLeavesTheChangeCount) {
  Screen screen;
  screen.SetActivePage(1);
  // Taken after the switch of the active page, so that only the drawing that follows is measured.
  // Page 0 is still the visible one, and the count moves only when page 1 is shown.
  const auto changes = screen.ChangeCount();
  screen.FilledBox(0, 0, 100, 100, 3);
  screen.Print("hidden");
  EXPECT_EQ(screen.ChangeCount(), changes);
  screen.SetVisualPage(1);
  EXPECT_GT(screen.ChangeCount(), changes);
  EXPECT_EQ(Trimmed(screen.RowText(1)), "hidden");
}

TEST(TextDumpTest, RowsAsUtf8WithoutTrailingBlanksAndUnknownCellsBlank) {
  Screen screen;
  screen.Print("\xC9\xCD\xBB \x01");
  screen.Locate(2, 1);
  screen.Print("ab cd  ");
  // y 20 lies in row 2 (pixel rows 14 to 27) and x 0 to 7 is column 1, so just the "a" becomes
  // unknown. It is dumped as a blank and keeps its place, unlike the trailing blanks, which are
  // dropped.
  screen.Line(0, 20, 7, 20, 4);  // over the "a"
  const std::string dump = TextDump(screen);
  std::string expected = "╔═╗ ☺\n b cd\n";
  // Empty rows still give a line end, so the dump has one line for each text row.
  for (int row = 3; row <= kTextRows; ++row) expected += "\n";
  EXPECT_EQ(dump, expected);
}

TEST(Cp437Test, SymbolsAndLettersMapToUnicode) {
  EXPECT_EQ(Cp437ToUnicode(0x01), U'☺');
  EXPECT_EQ(Cp437ToUnicode(0x7F), U'⌂');
  EXPECT_EQ(Cp437ToUnicode(0x82), U'é');
  EXPECT_EQ(Cp437ToUnicode(0xFE), U'■');
  EXPECT_EQ(Cp437ToUtf8("A\x9B\xDB"), "A¢█");
}

}  // namespace
}  // namespace pc

/*
 * Paints pages of a Screen into a buffer of kScreenWidth by kScreenHeight pixels and compares
 * single pixels, or whole pictures, with what was drawn. BlinkingCells finds the cells that
 * PaintCells repaints when the blink phase turns, while PaintPage repaints everything. The last
 * test reads cells back through ShownTextCell instead of painting. Each test builds its own
 * Screen, so their order does not matter.
 */
#include "pc/backends/page_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc {
namespace {

// Pixels lie row after row. The mask keeps the low 24 bits, so the top byte of a pixel plays no
// part in a comparison.
std::uint32_t At(const std::vector<std::uint32_t>& picture, int x, int y) {
  return picture[static_cast<std::size_t>(y) * kScreenWidth + x] & 0xFFFFFF;
}

TEST(PagePictureTest, BlinkingCellsShowOnlyTheirBackgroundWhenHidden) {
  Screen screen;
  screen.SetMode(ScreenMode::Text80x25);
  screen.Locate(2, 3);
  screen.SetColour(14 + 16, 4);  // blinking yellow on red
  screen.Print("\xDB");          // full block: every pixel of the cell in the foreground
  screen.SetColour(15, 1);
  screen.Print("\xDB");          // the cell after it does not blink
  ASSERT_EQ(BlinkingCells(screen).size(), 1u);
  std::vector<std::uint32_t> picture(kScreenWidth * kScreenHeight);
  // Rows and columns count from 1 and pixels from 0, so column 3 starts at 2 * kCellWidth and row
  // 2 at kCellHeight; 3 and 5 step inside the cell.
  const int x = 2 * kCellWidth + 3, y = kCellHeight + 5;  // inside row 2, column 3
  PaintPage(screen, false, picture);
  EXPECT_EQ(At(picture, x, y), kEgaPalette[14]);
  EXPECT_EQ(At(picture, x + kCellWidth, y), kEgaPalette[15]);
  PaintPage(screen, true, picture);
  EXPECT_EQ(At(picture, x, y), kEgaPalette[4]);
  EXPECT_EQ(At(picture, x + kCellWidth, y), kEgaPalette[15]);
}

// A turn of the blink phase repaints the blinking cells only, and the picture is then the
// one a whole repaint gives, in both phases.
TEST(PagePictureTest, RepaintingTheBlinkingCellsEqualsAWholeRepaint) {
  Screen screen;
  screen.SetMode(ScreenMode::Text80x25);
  screen.SetColour(15, 1);
  screen.Print("steady ");
  screen.SetColour(14 + 16, 4);
  screen.Print("blink");
  screen.Locate(20, 70);
  screen.Print("\xDB\xB1");
  const std::vector<CellPlace> cells = BlinkingCells(screen);
  // Five letters of "blink" and two block characters make 7. "steady " fills columns 1 to 7, so
  // the first blinking cell is in column 8.
  ASSERT_EQ(cells.size(), 7u);
  EXPECT_EQ(cells.front().row, 1);
  EXPECT_EQ(cells.front().column, 8);
  EXPECT_EQ(cells.back().row, 20);
  EXPECT_EQ(cells.back().column, 71);
  std::vector<std::uint32_t> picture(kScreenWidth * kScreenHeight), whole(picture.size());
  PaintPage(screen, false, picture);
  // The picture starts in the shown phase and is carried from pass to pass, so pixels left over
  // from the previous phase would make it differ from the whole repaint.
  for (bool hidden : {true, false, true}) {
    PaintCells(screen, cells, hidden, picture);
    PaintPage(screen, hidden, whole);
    EXPECT_EQ(picture, whole) << (hidden ? "hidden" : "shown");
  }
}

TEST(PagePictureTest, GraphicsNeverBlinks) {
  Screen screen;
  screen.FilledBox(0, 0, 639, 349, 9);
  EXPECT_TRUE(BlinkingCells(screen).empty());
  std::vector<std::uint32_t> picture(kScreenWidth * kScreenHeight);
  PaintPage(screen, true, picture);
  EXPECT_EQ(At(picture, 639, 349), kEgaPalette[9]);
}

TEST(PagePictureTest, ShowsTheVisualPage) {
  Screen screen;
  screen.SetActivePage(1);
  screen.FilledBox(0, 0, 639, 349, 2);
  std::vector<std::uint32_t> picture(kScreenWidth * kScreenHeight);
  PaintPage(screen, false, picture);
  // The box went to page 1, which is not shown yet, so this pixel still has colour 0.
  EXPECT_EQ(At(picture, 10, 10), kEgaPalette[0]);
  screen.SetVisualPage(1);
  PaintPage(screen, false, picture);
  EXPECT_EQ(At(picture, 10, 10), kEgaPalette[2]);
}

TEST(PagePictureTest, ATerminalShowsGraphicsAsTheCellsMainColour) {
  Screen screen;
  screen.Locate(1, 1);
  screen.SetColour(14, 0);
  screen.Print("A");
  screen.FilledBox(8, 0, 15, 9, 12);  // most of cell 1,2 in light red
  Cell text = ShownTextCell(screen, 1, 1);
  EXPECT_EQ(text.ch, 'A');
  EXPECT_EQ(text.fg, 14);
  Cell drawn = ShownTextCell(screen, 1, 2);
  EXPECT_EQ(drawn.ch, ' ');
  EXPECT_EQ(drawn.bg, 12);
}

}  // namespace
}  // namespace pc

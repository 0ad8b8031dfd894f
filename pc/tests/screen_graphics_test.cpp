// The drawing verbs: the ellipse's shape, flood fill's border rule, clipping, and how
// graphics make the text shadow forget the cells they draw over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/error.h"
#include "pc/screen.h"

namespace pc {
namespace {

struct RingCase {
  double r;
  int rx, ry;  // extreme points, in pixels from the centre
};

class RingEllipseTest : public ::testing::TestWithParam<RingCase> {};

// The ring's ellipses (aspect 2/7): exact extreme points, symmetric about both axes, and a
// thin closed curve (every pixel has exactly two of its eight neighbours set).
TEST_P(RingEllipseTest, ExtremePointsSymmetryAndThinClosedCurve) {
  const RingCase c = GetParam();
  Screen screen;
  const int cx = 550, cy = 40;
  screen.Ellipse(cx, cy, c.r, 14, 2.0 / 7.0);
  auto on = [&](int x, int y) { return screen.Pixel(x, y) == 14; };

  EXPECT_TRUE(on(cx - c.rx, cy));
  EXPECT_TRUE(on(cx + c.rx, cy));
  EXPECT_TRUE(on(cx, cy - c.ry));
  EXPECT_TRUE(on(cx, cy + c.ry));
  int count = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      if (!on(x, y)) continue;
      ++count;
      const int dx = x - cx, dy = y - cy;
      ASSERT_LE(std::abs(dx), c.rx) << x << "," << y;
      ASSERT_LE(std::abs(dy), c.ry) << x << "," << y;
      ASSERT_TRUE(on(cx - dx, y) && on(x, cy - dy)) << "not symmetric at " << x << "," << y;
      int neighbours = 0;
      for (int ny = y - 1; ny <= y + 1; ++ny)
        for (int nx = x - 1; nx <= x + 1; ++nx) neighbours += (nx != x || ny != y) && on(nx, ny);
      ASSERT_EQ(neighbours, 2) << "gap or thick spot at " << x << "," << y;
    }
  EXPECT_GT(count, 4 * c.rx);
}

INSTANTIATE_TEST_SUITE_P(Ring, RingEllipseTest,
                         ::testing::Values(RingCase{70, 70, 20}, RingCase{69, 69, 20}),
                         [](const auto& info) { return "Radius" + std::to_string(info.param.rx); });

TEST(EllipseTest, AspectAboveOneSwapsTheRadii) {
  Screen screen;
  screen.Ellipse(300, 150, 40, 3, 2.0);  // y radius 40, x radius 20
  EXPECT_EQ(screen.Pixel(280, 150), 3);
  EXPECT_EQ(screen.Pixel(320, 150), 3);
  EXPECT_EQ(screen.Pixel(300, 110), 3);
  EXPECT_EQ(screen.Pixel(300, 190), 3);
  EXPECT_EQ(screen.Pixel(321, 150), 0);
}

TEST(EllipseTest, ClippedAtTheEdges) {
  Screen screen;
  screen.Ellipse(70, 0, 70, 14, 2.0 / 7.0);  // half above the screen
  EXPECT_EQ(screen.Pixel(0, 0), 14);
  EXPECT_EQ(screen.Pixel(140, 0), 14);
  EXPECT_EQ(screen.Pixel(70, 20), 14);
}

// A box outline of colour 1 around an island whose own outline is colour 1: the fill
// stops at both, the inside of the island keeps its colour, the outside is untouched.
TEST(FloodFillTest, StopsAtTheBorderColourAndLeavesUnreachableIslands) {
  Screen screen;
  screen.FilledBox(0, 0, 639, 349, 2);
  screen.Box(100, 100, 200, 150, 1);
  screen.FilledBox(110, 110, 130, 120, 5);  // a patch of another colour: painted over
  screen.Box(140, 120, 160, 130, 1);
  screen.SetPixel(150, 125, 4);

  screen.FloodFill(105, 105, 0, 1);

  EXPECT_EQ(screen.Pixel(101, 101), 0);
  EXPECT_EQ(screen.Pixel(120, 115), 0);
  EXPECT_EQ(screen.Pixel(199, 149), 0);
  EXPECT_EQ(screen.Pixel(100, 100), 1);
  EXPECT_EQ(screen.Pixel(140, 125), 1);
  EXPECT_EQ(screen.Pixel(150, 125), 4);  // inside the island
  EXPECT_EQ(screen.Pixel(145, 125), 2);
  EXPECT_EQ(screen.Pixel(99, 100), 2);   // outside the box
  EXPECT_EQ(screen.Pixel(201, 151), 2);
}

TEST(FloodFillTest, SeedOnTheBorderColourFillsNothing) {
  Screen screen;
  screen.Box(100, 100, 200, 150, 1);
  const std::vector<std::uint8_t> before(screen.PagePixels(0),
                                         screen.PagePixels(0) + kScreenWidth * kScreenHeight);
  screen.FloodFill(100, 120, 4, 1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), screen.PagePixels(0)));
}

// Four-connected: a diagonal line holds the paint back although its pixels only touch at
// their corners.
TEST(FloodFillTest, DiagonalBorderHoldsAFourConnectedFill) {
  Screen screen;
  screen.Line(0, 0, 349, 349, 1);
  screen.FloodFill(300, 10, 5, 1);
  EXPECT_EQ(screen.Pixel(639, 349), 5);
  EXPECT_EQ(screen.Pixel(300, 10), 5);
  EXPECT_EQ(screen.Pixel(10, 300), 0);
  EXPECT_EQ(screen.Pixel(0, 1), 0);
}

TEST(ClippingTest, LinesAndBoxesOffTheScreenDrawOnlyTheirVisibleParts) {
  Screen screen;
  screen.Line(-100, 10, 700, 10, 6);
  EXPECT_EQ(screen.Pixel(0, 10), 6);
  EXPECT_EQ(screen.Pixel(639, 10), 6);
  screen.FilledBox(600, 300, 1000, 1000, 9);
  EXPECT_EQ(screen.Pixel(639, 349), 9);
  EXPECT_EQ(screen.Pixel(599, 349), 0);
  screen.SetPixel(-1, 5, 3);  // nothing, no failure
  EXPECT_EQ(screen.Pixel(-1, 5), -1);
}

TEST(GraphicsRulesTest, BadColourAndTextModeAreIllegalCalls) {
  Screen screen;
  EXPECT_THROW(screen.SetPixel(1, 1, 16), DosError);
  screen.SetMode(ScreenMode::Text80x25);
  EXPECT_THROW(screen.Line(0, 0, 5, 5, 1), DosError);
}

// The cells a graphics verb changes are forgotten; drawing a pixel the colour it already
// has changes nothing, neither the shadow nor the change count.
TEST(ShadowTest, GraphicsOverTextForgetTheCellsTheyChange) {
  Screen screen;
  screen.Locate(2, 1);
  screen.Print("HELLO");
  screen.Line(8, 20, 23, 20, 4);  // through columns 2 and 3 of row 2
  EXPECT_EQ(screen.RowText(2).substr(0, 6), "H  LO ");
  EXPECT_FALSE(screen.CellAt(2, 2).known);
  EXPECT_TRUE(screen.CellAt(2, 4).known);

  const auto changes = screen.ChangeCount();
  screen.SetPixel(0, 0, screen.Pixel(0, 0));
  EXPECT_EQ(screen.ChangeCount(), changes);
  EXPECT_TRUE(screen.CellAt(1, 1).known);
  screen.SetPixel(0, 0, 7);
  EXPECT_GT(screen.ChangeCount(), changes);
  EXPECT_FALSE(screen.CellAt(1, 1).known);
}

// A filled box changes the pixels inside it and no others, and forgets just the cells in
// which a pixel changed: over text, over blanks already of its colour, over earlier boxes,
// and with edges inside cells or off the screen.
TEST(ShadowTest, AFilledBoxForgetsJustTheCellsWhosePixelsChange) {
  struct Box {
    int x1, y1, x2, y2, colour;
  };
  const Box boxes[] = {{0, 50, 640, 292, 0},   {0, 50, 640, 52, 9},  {3, 5, 3, 5, 2},
                       {13, 20, 101, 60, 2},   {101, 60, 13, 20, 2}, {-20, 300, 30, 400, 6},
                       {600, 0, 639, 349, 4},  {0, 14, 639, 27, 2},  {-9, -9, -1, -1, 5}};
  for (const Box& box : boxes) {
    SCOPED_TRACE(std::to_string(box.x1) + "," + std::to_string(box.y1) + " to " +
                 std::to_string(box.x2) + "," + std::to_string(box.y2));
    Screen screen;
    screen.SetColour(15, 2);  // rows 2 and 3: blanks of the colour 2 and some text
    screen.Locate(2, 1);
    screen.Print(std::string(160, ' '));
    screen.Locate(2, 2);
    screen.Print("text over green \xDB\xDB");
    screen.SetColour(14, 0);
    screen.Locate(5, 70);
    screen.Print("more text");
    screen.FilledBox(16, 40, 40, 45, 2);  // a box already drawn across cells
    std::vector<int> before(kScreenWidth * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) before[y * kScreenWidth + x] = screen.Pixel(x, y);
    std::vector<bool> knownBefore(kTextRows * kTextColumns);
    for (int row = 1; row <= kTextRows; ++row)
      for (int column = 1; column <= kTextColumns; ++column)
        knownBefore[(row - 1) * kTextColumns + column - 1] = screen.CellAt(row, column).known;
    const auto changes = screen.ChangeCount();

    screen.FilledBox(box.x1, box.y1, box.x2, box.y2, box.colour);
    auto inside = [&](int x, int y) {
      return x >= std::min(box.x1, box.x2) && x <= std::max(box.x1, box.x2) &&
             y >= std::min(box.y1, box.y2) && y <= std::max(box.y1, box.y2);
    };
    std::vector<bool> cellChanged(kTextRows * kTextColumns, false);
    bool anyChanged = false;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const int was = before[y * kScreenWidth + x];
        const int expected = inside(x, y) ? box.colour : was;
        ASSERT_EQ(screen.Pixel(x, y), expected) << x << "," << y;
        if (expected != was) {
          cellChanged[(y / kCellHeight) * kTextColumns + x / kCellWidth] = true;
          anyChanged = true;
        }
      }
    for (int row = 1; row <= kTextRows; ++row)
      for (int column = 1; column <= kTextColumns; ++column) {
        const int at = (row - 1) * kTextColumns + column - 1;
        EXPECT_EQ(screen.CellAt(row, column).known, knownBefore[at] && !cellChanged[at])
            << "row " << row << " column " << column;
      }
    EXPECT_EQ(screen.ChangeCount() > changes, anyChanged);
  }
}

}  // namespace
}  // namespace pc

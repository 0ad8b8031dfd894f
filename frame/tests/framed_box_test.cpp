/*
 * Draws framed boxes on a headless screen and checks single pixels and text cells, to pin down the
 * box's layers, its optional fill and the conditions for its title and footer. The page is painted
 * in colour 6 first, so a pixel the box never touched can be told from one it painted black. A
 * helper with one fixed rectangle serves the layer, fill and text cases, while the tests of long
 * text, clipping and overlap pass their own.
 */
#include "frame/framed_box.h"

#include <gtest/gtest.h>

#include "frame/tests/frame_fixture.h"

namespace pelk {
namespace {

class FramedBox : public testing::FrameTest {
 protected:
  void SetUp() override { screen().FilledBox(0, 0, 639, 349, 6); }  // a brown backdrop
  // The rectangle spans x 125 to 500 and y 80 to 185: DrawFramedBox takes y before x, unlike
  // FilledBox above. The expected pixels follow from it, such as the outer outline at 125 - 2 =
  // 123 on the left and 185 + 2 = 187 at the bottom.
  void Draw(std::string_view title, std::string_view footer, int titleRow, int titleColumn,
            int footerRow, int footerColumn, int fillFlag = 0, int fillColour = 0) {
    DrawFramedBox(state(), 80, 125, 185, 500, 12, title, footer, titleRow, titleColumn, footerRow,
                  footerColumn, fillFlag, fillColour);
  }
};

TEST_F(FramedBox, DrawsTwoOutlinesWithABlackGapAndABlackEdge) {
  Draw("", "", 0, 0, 0, 0);
  // From outside in on the left edge: backdrop, black edge at 3 outside, outer outline at 2,
  // gap at 1, the box's own outline, the inside.
  testing::ExpectPixels(
      tm_,
      {{121, 130, 6}, {122, 130, 0}, {123, 130, 12}, {124, 130, 0}, {125, 130, 12}, {126, 130, 0}});
  // And on the other edges.
  testing::ExpectPixels(tm_, {{300, 77, 0},
                              {300, 78, 12},
                              {300, 80, 12},
                              {300, 185, 12},
                              {300, 187, 12},
                              {300, 188, 0},
                              {300, 189, 6},
                              {500, 130, 12},
                              {502, 130, 12},
                              {503, 130, 0},
                              {504, 130, 6},
                              {122, 77, 0},
                              {123, 78, 12}});
}

TEST_F(FramedBox, FillsOnlyWithFlagOne) {
  Draw("", "", 0, 0, 0, 0, kFillBox, 14);
  testing::ExpectPixels(tm_, {{126, 81, 14}, {300, 130, 14}, {125, 81, 12}});
  // Drawn over the filled box with no new backdrop, so the black at (300, 130) also shows that an
  // unfilled box clears what was inside.
  Draw("", "", 0, 0, 0, 0, 0, 14);
  EXPECT_EQ(tm_.Pixel(300, 130), 0);
  Draw("", "", 0, 0, 0, 0, 2, 14);
  EXPECT_EQ(tm_.Pixel(300, 130), 0);
}

struct TextCase {
  const char* title;
  const char* footer;
  int titleRow, titleColumn, footerRow, footerColumn;
  bool titleShown, footerShown;
};

class FramedBoxText : public FramedBox, public ::testing::WithParamInterface<TextCase> {};

TEST_P(FramedBoxText, WritesALineOnlyWithTextRowAndColumn) {
  const TextCase& c = GetParam();
  Draw(c.title, c.footer, c.titleRow, c.titleColumn, c.footerRow, c.footerColumn);
  // Text columns count from 1 and the string from 0, so column 29 is offset 28.
  EXPECT_EQ(tm_.Row(8).substr(28, 5) == "TITLE", c.titleShown) << tm_.Row(8);
  EXPECT_EQ(tm_.Row(12).substr(18, 6) == "FOOTER", c.footerShown) << tm_.Row(12);
  if (c.titleShown) {
    EXPECT_EQ(tm_.CellAt(8, 29).fg, 15);
    EXPECT_EQ(tm_.CellAt(8, 29).bg, 0);
  }
  // These hold in all the cases, also where neither line is written: the box leaves white on black
  // behind.
  EXPECT_EQ(screen().Foreground(), 15);
  EXPECT_EQ(screen().Background(), 0);
}

// The last two cases give each line its text but set either its row or its column to 0, which is
// enough to suppress it.
INSTANTIATE_TEST_SUITE_P(Cases, FramedBoxText,
                         ::testing::Values(TextCase{"TITLE", "FOOTER", 8, 29, 12, 19, true, true},
                                           TextCase{"", "FOOTER", 8, 29, 12, 19, false, true},
                                           TextCase{"TITLE", "", 8, 29, 12, 19, true, false},
                                           TextCase{"TITLE", "FOOTER", 0, 29, 12, 0, false, false},
                                           TextCase{"TITLE", "FOOTER", 8, 0, 0, 19, false, false}));

TEST_F(FramedBox, TextIsNeitherCentredNorCutAndMovesTheCursorDown) {
  // The box is 76 pixels wide, room for nine characters of 8 pixels, while the title has 26.
  DrawFramedBox(state(), 80, 125, 185, 200, 15, "A TITLE WIDER THAN ITS BOX", "", 8, 17, 0, 0, 0,
                0);
  EXPECT_EQ(tm_.RowTrimmed(8).substr(16), "A TITLE WIDER THAN ITS BOX");
  EXPECT_EQ(screen().CursorRow(), 9);
  EXPECT_EQ(screen().CursorColumn(), 1);
}

TEST_F(FramedBox, IsClippedAtTheScreenEdge) {
  DrawFramedBox(state(), 1, 1, 348, 638, 15, "", "", 0, 0, 0, 0, 0, 0);
  // The outer outline would lie at x -1 and 640, off the screen, so the outermost visible pixels
  // are the black gap at 0 and 639.
  testing::ExpectPixels(tm_, {{0, 100, 0}, {1, 100, 15}, {639, 100, 0}, {300, 349, 0}});
}

TEST_F(FramedBox, ASmallerBoxErasesTheLargerOnesInsideOnlyWithinItsMargin) {
  DrawFramedBox(state(), 40, 125, 330, 500, 15, "", "", 0, 0, 0, 0, kFillBox, 3);
  // With its margin of 3 this box covers y 267 to 303, so 266 and 304 must still show the larger
  // box's colour 3.
  DrawFramedBox(state(), 270, 135, 300, 495, 12, "", "", 0, 0, 0, 0, kFillBox, 14);
  // The larger box's fill above the smaller one's margin and below it, its outline beside.
  testing::ExpectPixels(
      tm_, {{300, 266, 3}, {300, 267, 0}, {300, 285, 14}, {300, 304, 3}, {125, 285, 15}});
}

}  // namespace
}  // namespace pelk

// Capturing a rectangle as a planar image and drawing it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pc/screen.h"

namespace pc {
namespace {

constexpr int kFaceWidth = 97, kFaceHeight = 101, kFaceRowBytes = 13;

// A screen whose rectangle (x, y, 97 x 101) holds every colour in a pattern.
void PaintPattern(Screen& screen, int x0, int y0) {
  for (int y = 0; y < kFaceHeight; ++y)
    for (int x = 0; x < kFaceWidth; ++x) screen.SetPixel(x0 + x, y0 + y, (x * 7 + y * 3) % 16);
}

std::vector<std::uint8_t> PageCopy(const Screen& screen) {
  return {screen.PagePixels(0), screen.PagePixels(0) + kScreenWidth * kScreenHeight};
}

TEST(CaptureImageTest, LaysOutWidthHeightAndPlaneRowsWithUnusedBitsClear) {
  Screen screen;
  screen.FilledBox(0, 0, 639, 349, 15);  // every plane bit set, also right of the image
  const auto image = screen.CaptureImage(10, 20, 10 + kFaceWidth - 1, 20 + kFaceHeight - 1);
  ASSERT_EQ(image.size(), 4u + kFaceHeight * 4 * kFaceRowBytes);  // 5,256 bytes
  EXPECT_EQ(image[0] | image[1] << 8, kFaceWidth);
  EXPECT_EQ(image[2] | image[3] << 8, kFaceHeight);
  for (std::size_t planeRow = 0; planeRow < kFaceHeight * 4u; ++planeRow) {
    const std::uint8_t* bytes = &image[4 + planeRow * kFaceRowBytes];
    ASSERT_TRUE(std::all_of(bytes, bytes + 12, [](std::uint8_t b) { return b == 0xFF; }));
    ASSERT_EQ(bytes[12], 0x80) << "plane row " << planeRow;
  }
}

TEST(CaptureImageTest, PlaneBitsGiveTheColourNumber) {
  Screen screen;
  screen.SetPixel(8, 0, 6);  // planes 1 and 2, the first pixel of the second byte
  const auto image = screen.CaptureImage(0, 0, 15, 0);
  ASSERT_EQ(image.size(), 4u + 4 * 2);
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 4, image.end()),
            (std::vector<std::uint8_t>{0, 0, 0, 0x80, 0, 0x80, 0, 0}));
}

TEST(CaptureImageTest, CornerOffTheScreenGivesNothing) {
  Screen screen;
  EXPECT_TRUE(screen.CaptureImage(600, 300, 640, 349).empty());
}

TEST(DrawImageTest, RoundTripAndTheLastPlaceThatFits) {
  Screen screen;
  PaintPattern(screen, 10, 20);
  const auto image = screen.CaptureImage(10, 20, 10 + kFaceWidth - 1, 20 + kFaceHeight - 1);
  ASSERT_TRUE(screen.DrawImage(image, 543, 249));  // reaches (639, 349) exactly
  for (int y = 0; y < kFaceHeight; ++y)
    for (int x = 0; x < kFaceWidth; ++x)
      ASSERT_EQ(screen.Pixel(543 + x, 249 + y), (x * 7 + y * 3) % 16) << x << "," << y;
  EXPECT_EQ(screen.CaptureImage(543, 249, 639, 349), image);
}

TEST(DrawImageTest, ReplacesEveryPixelOfTheRectangle) {
  Screen screen;
  const auto black = screen.CaptureImage(0, 0, 9, 9);
  screen.FilledBox(100, 100, 120, 120, 12);
  ASSERT_TRUE(screen.DrawImage(black, 105, 105));
  EXPECT_EQ(screen.Pixel(105, 105), 0);
  EXPECT_EQ(screen.Pixel(114, 114), 0);
  EXPECT_EQ(screen.Pixel(115, 115), 12);
}

// Refused whole: nothing is drawn when any part would fall off the screen, or the image
// is empty or shorter than its size says.
TEST(DrawImageTest, RefusedWholeOffTheScreenOrMalformed) {
  Screen screen;
  PaintPattern(screen, 0, 0);
  const auto image = screen.CaptureImage(0, 0, kFaceWidth - 1, kFaceHeight - 1);
  screen.FilledBox(0, 0, 639, 349, 1);
  const auto before = PageCopy(screen);
  EXPECT_FALSE(screen.DrawImage(image, 544, 249));
  EXPECT_FALSE(screen.DrawImage(image, 543, 250));
  EXPECT_FALSE(screen.DrawImage(image, -1, 0));
  EXPECT_FALSE(screen.DrawImage(std::span(image).first(image.size() - 1), 0, 0));
  const std::vector<std::uint8_t> empty{0, 0, 5, 0};
  EXPECT_FALSE(screen.DrawImage(empty, 0, 0));
  EXPECT_EQ(PageCopy(screen), before);
}

}  // namespace
}  // namespace pc

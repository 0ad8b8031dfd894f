/*
 * Writes the backdrop strips to a test machine and checks them twice: first as files, by header
 * and size, then as pixels once RestoreBackdrop has drawn them.
 */
#include "frame/backdrop_art.h"

#include <gtest/gtest.h>

#include "frame/backdrop.h"
#include "frame/run_menu.h"
#include "image/screen_image_file.h"
#include "pc/testing/test_machine.h"

namespace pelk {
namespace {

// Low byte first; the unsigned casts stop bytes above 127 from turning negative. Bytes 128 and 2
// give 128 + 512 = 640.
int Word(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

TEST(BackdropStrips, TileTheScreenAndEachFitsTheImageBuffer) {
  pc::testing::TestMachine tm;
  WriteBackdropStrips(tm.machine());
  int nextTop = 0;
  for (const BackdropStrip& strip : kBackdropStrips) {
    EXPECT_EQ(strip.top, nextTop);
    nextTop += strip.height;
    const std::string file = tm.ReadFile(strip.path);
    // Four bytes plus 320 for each row of 640 pixels, half a byte a pixel.
    const std::size_t imageBytes = 4 + strip.height * 320;
    EXPECT_LE(imageBytes, kImageBufferBytes);
    // Asserted, since the header reads below index into the file.
    ASSERT_EQ(file.size(), kImageHeaderLength + imageBytes) << strip.path;
    EXPECT_EQ(static_cast<unsigned char>(file[0]), kImageMarker);
    EXPECT_EQ(Word(file, 5), static_cast<int>(imageBytes));
    EXPECT_EQ(Word(file, 7), 640);
    EXPECT_EQ(Word(file, 9), strip.height);
  }
  EXPECT_EQ(nextTop, pc::kScreenHeight);
}

TEST(BackdropStrips, HoldNoBlueWhereTheMenuBoxesStand) {
  pc::testing::TestMachine tm;
  WriteBackdropStrips(tm.machine());
  tm->screen.SetMode(pc::ScreenMode::Graphics640x350);
  PelkMainState state(tm.machine());
  RestoreBackdrop(state);
  // Eight rows are the title, the previous-menu row and the six rows of the main menu. Colour 1 is
  // where the menu's clearing fill stops, so a pixel of it here could cut that fill short.
  for (int y = MenuBoxTop(1) - 3; y <= MenuBoxBottom(8) + 3; ++y)
    for (int x = kMenuBoxLeft - 3; x <= kMenuBoxRight + 3; ++x)
      ASSERT_NE(tm.Pixel(x, y), 1) << x << "," << y;
  EXPECT_FALSE(tm.SavePng("frame-backdrop").empty());
}

}  // namespace
}  // namespace pelk

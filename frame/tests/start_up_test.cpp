/*
 * Runs the configuration program inside the test process, from a command line and scripted keys,
 * and compares whole pages with the backdrop picture. The fixture writes the strips, keeps the
 * picture and then paints the page in colour 4, so a test can tell whether the program drew at
 * all.
 */
#include "frame/start_up.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frame/backdrop.h"
#include "frame/backdrop_art.h"
#include "frame/tests/frame_fixture.h"
#include "pc/testing/test_machine.h"

namespace pelk {
namespace {

// Returns a copy, one byte a pixel, because the screen's own pixels change with later drawing.
std::vector<std::uint8_t> PagePixels(const pc::Screen& screen, int page) {
  const std::uint8_t* pixels = screen.PagePixels(page);
  return {pixels, pixels + pc::kScreenWidth * pc::kScreenHeight};
}

class StartUp : public ::testing::Test {
 protected:
  StartUp() {
    WriteBackdropStrips(tm_.machine());
    // Must come between its neighbours: writing the strips leaves the picture on page 0, and the
    // fill below wipes it.
    picture_ = PagePixels(tm_->screen, 0);
    tm_->screen.FilledBox(0, 0, 639, 349, 4);  // what the screen showed before the program
  }
  // Runs the program; true when the keys ran out while it waited for one.
  bool Run(std::string_view commandLine, std::string_view keys) {
    tm_->commandTail = std::string(commandLine);
    tm_.SetKeys(keys);
    try {
      RunConfigurationProgram(tm_.machine());
    } catch (const pc::ProgramEnd& end) {
      EXPECT_EQ(end.Status(), 3);
      return true;
    }
    return false;
  }
  pc::testing::TestMachine tm_;
  std::vector<std::uint8_t> picture_;
};

TEST_F(StartUp, KeepsTheBackdropAsDrawnOnPageOne) {
  ASSERT_TRUE(Run("40,480", "{IDLE 1}"));
  EXPECT_EQ(PagePixels(tm_->screen, kCleanBackdropPage), picture_);
  EXPECT_EQ(tm_.RowTrimmed(8).substr(26), "CONFIGURE");
  EXPECT_EQ(tm_.Pixel(620, 40), 14);
}

TEST_F(StartUp, EscLeavesTheBackdropWithTheRingInLightBlue) {
  pc::RecordFile leftOpen(tm_->files, "\\PELK\\OTHER.DAT", 10);
  ASSERT_FALSE(Run("40,480", "{ESC}"));
  EXPECT_FALSE(leftOpen.IsOpen());  // the program closes all files at its end
  EXPECT_EQ(PagePixels(tm_->screen, kCleanBackdropPage), picture_);
  const std::vector<std::uint8_t> shown = PagePixels(tm_->screen, 0);
  // Colour 9 is passed over as the ring; every other pixel must match the picture, so a remnant of
  // the menu fails.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != 9) {
      ASSERT_EQ(shown[i], picture_[i]) << "pixel " << i;
    }
  }
  // The ring of 40,480: centred at (550, 40), horizontal radii 70 and 69.
  testing::ExpectPixels(
      tm_, {{620, 40, 9}, {619, 40, 9}, {480, 40, 9}, {481, 40, 9}, {550, 20, 9}, {550, 60, 9}});
  // The ring is drawn as outlines, so its centre is not painted.
  EXPECT_NE(tm_.Pixel(550, 40), 9);
}

TEST_F(StartUp, RingIsClippedAtTheScreenEdge) {
  // Both letters read as 0, which puts the ring's left end at x 0 and its right end at 140. The
  // upper half lies above the screen, so the lowest point, (70, 20), is checked.
  ASSERT_FALSE(Run("a,b", "{ESC}"));  // centred at (70, 0)
  testing::ExpectPixels(tm_, {{0, 0, 9}, {140, 0, 9}, {70, 20, 9}});
}

TEST_F(StartUp, EndsAtOnceWithoutACommandLine) {
  for (const char* commandLine : {"", "    ", "40 480"}) {
    // With the strips gone, an attempt to load them would raise an error and fail the test.
    tm_->files.DeleteFiles("\\PELK\\TEMPSCR.*");  // nothing may be read
    EXPECT_FALSE(Run(commandLine, "{ESC}")) << commandLine;
    EXPECT_EQ(tm_.Pixel(320, 175), 4);  // nothing drawn, the mode not changed
    // Restores the start for the next command line. Writing the strips draws on page 0, so the
    // fill has to follow it.
    WriteBackdropStrips(tm_.machine());
    tm_->screen.FilledBox(0, 0, 639, 349, 4);
  }
}

TEST_F(StartUp, AMissingStripEndsTheProgramWithItsError) {
  tm_->files.DeleteFiles("\\PELK\\TEMPSCR.003");
  tm_->commandTail = "40,480";
  tm_.SetKeys("{ESC}");
  try {
    // Called directly and not through Run, to catch the DosError here and look at its code.
    RunConfigurationProgram(tm_.machine());
    FAIL() << "no error";
  } catch (const pc::DosError& error) {
    EXPECT_EQ(error.Code(), pc::ErrorCode::FileNotFound);
  }
}

}  // namespace
}  // namespace pelk

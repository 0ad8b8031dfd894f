// The credits screen: backdrop and ring, the panel, the pictures in the order the seeded
// draw gives, and the keys that end it.
#include "pictures/credits_screen.h"

#include "frame/backdrop_art.h"
#include "pictures/supplied_pictures.h"
#include "pictures/tests/picture_fixture.h"

namespace pelk::pictures::testing {
namespace {

// A time of day whose draw gives the layout wanted.
std::string ClockFor(bool designLeft) {
  // Tries the seconds after midnight in turn until the draw falls on the wanted side of 5, with a
  // fresh Random for each. The hour is fixed at 00, so the text is a valid time only for seconds
  // below 3600.
  for (int second = 0;; ++second) {
    pc::Random random;
    if ((DrawCreditChoice(random, second) > 5) == designLeft) {
      char text[32];
      std::snprintf(text, sizeof text, "2026-12-21 00:%02d:%02d", second / 60, second % 60);
      return text;
    }
  }
}

// Each test starts on a machine whose clock gives the design-left layout and whose disk holds the
// backdrop strips and credit pictures. Run then queues the keys before it calls the program, which
// reads them.
class CreditsScreen : public ::testing::Test {
 protected:
  void SetUp() override { Start(ClockFor(true)); }
  void Start(const std::string& clock) {
    pc::testing::TestMachine::Options options;
    options.clock = clock;
    tm_ = std::make_unique<pc::testing::TestMachine>(options);
    WriteBackdropStrips(tm_->machine());
    WriteCreditPictures(tm_->machine());
  }
  // The default keys put two that must not end the screen before the Enter that does.
  void Run(std::string_view commandLine, std::string_view keys = "x{EXT 72}{ENTER}") {
    tm_->SetKeys(keys);
    CreditsMain(tm_->machine(), commandLine);
  }
  // True when the screen at (x, y) shows the picture file's image.
  bool ShowsPicture(std::string_view path, int x, int y) const {
    const std::string file = tm_->ReadFile(path);
    const int width = WordOf(file, 7), height = WordOf(file, 9);
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column)
        if (tm_->Pixel(x + column, y + row) != ImagePixel(file, column, row)) return false;
    return true;
  }
  std::string Text(int row, int column, std::size_t length) const {
    // Screen columns count from 1, string positions from 0.
    return tm_->Row(row).substr(static_cast<std::size_t>(column - 1), length);
  }
  std::unique_ptr<pc::testing::TestMachine> tm_;
};

TEST_F(CreditsScreen, DesignLeftWhenTheDrawIsAboveFive) {
  Run("20,200");
  // The cards are 156 pixels wide, so the left one covers x 155 to 310 and the right one 318 to
  // 473.
  EXPECT_TRUE(ShowsPicture("C:\\PELK\\GRAFIX.001", 155, 89));
  EXPECT_TRUE(ShowsPicture("C:\\PELK\\GRAFIX.002", 318, 89));
  EXPECT_EQ(Text(6, 25, 9), "Design By");
  EXPECT_EQ(Text(6, 43, 14), "Programming By");
  EXPECT_EQ(tm_->CellAt(6, 25).fg, 15);
  EXPECT_EQ(Text(23, 29, 22), "Press <Enter> or <Esc>");
  // The panel and its double frame; the ring above it, centred at (270, 20).
  EXPECT_EQ(tm_->Pixel(150, 57), 15);
  EXPECT_EQ(tm_->Pixel(151, 200), 15);
  EXPECT_EQ(tm_->Pixel(152, 200), 0);
  // Both points lie 70 pixels from the centre, one on each side.
  EXPECT_EQ(tm_->Pixel(340, 20), 14);
  EXPECT_EQ(tm_->Pixel(200, 20), 14);
  tm_->SavePng("credroll-design-left");
}

TEST_F(CreditsScreen, DesignRightOtherwise) {
  // Replaces the machine SetUp made, so the files are written again on the new one.
  Start(ClockFor(false));
  Run("20,200");
  EXPECT_TRUE(ShowsPicture("C:\\PELK\\GRAFIX.001", 318, 89));
  EXPECT_TRUE(ShowsPicture("C:\\PELK\\GRAFIX.002", 155, 89));
  // The expected text begins with a blank, so the D stands in column 46.
  EXPECT_EQ(Text(6, 45, 10), " Design By");
  EXPECT_EQ(Text(6, 24, 14), "Programming By");
  tm_->SavePng("credroll-design-right");
}

TEST_F(CreditsScreen, OnlyThreeCharactersOfTheHorizontalPositionCount) {
  // Of 2000 only 200 counts, so the ring keeps the x positions it has in the other tests, while
  // the 30 moves its centre down to y 30.
  Run("30,2000", "{ESC}");
  EXPECT_EQ(tm_->Pixel(340, 30), 14);
  EXPECT_EQ(tm_->Pixel(200, 30), 14);
}

TEST_F(CreditsScreen, ShowsTheBackdropOutsideThePanel) {
  Run("20,200");
  ImageBuffer strip;
  LoadImageFile(tm_->machine(), "C:\\PELK\\TEMPSCR.004", strip);
  EXPECT_TRUE(ShowsPicture("C:\\PELK\\TEMPSCR.004", 0, 271) == false);  // the panel covers part of it
  // The strip's top row is at y 271, so screen row 300 shows its row 29.
  EXPECT_EQ(tm_->Pixel(600, 300), ImagePixel(tm_->ReadFile("C:\\PELK\\TEMPSCR.004"), 600, 29));
}

TEST_F(CreditsScreen, OtherKeysLeaveItWaiting) {
  // None of these keys ends the screen, so it is still waiting when they run out, and that throws
  // ProgramEnd.
  EXPECT_THROW(Run("20,200", "x{EXT 72}{EXT 28} "), pc::ProgramEnd);
}

TEST_F(CreditsScreen, AMissingPictureEndsItWithTheError) {
  tm_->machine().files.DeleteFiles("C:\\PELK\\GRAFIX.002");
  try {
    Run("20,200");
    FAIL();
  } catch (const pc::DosError& error) {
    EXPECT_EQ(error.Code(), pc::ErrorCode::FileNotFound);
  }
}

TEST(CreditDraw, GivesEachLayoutAsOftenAsItsShareOfElevenValues) {
  int designLeft = 0;
  constexpr int kSeconds = 86400;
  for (int second = 0; second < kSeconds; ++second) {
    pc::Random random;
    const int draw = DrawCreditChoice(random, second);
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, 10);
    // Compares addresses, so LayoutForDraw has to return a reference to kDesignLeft itself, not to
    // a copy.
    if (&LayoutForDraw(draw) == &kDesignLeft) ++designLeft;
  }
  // Draws 6 to 10 are five of the eleven values, a share of about 0.455; the tolerance accepts
  // roughly 0.435 to 0.475.
  EXPECT_NEAR(designLeft / double(kSeconds), 5.0 / 11, 0.02);
}

}  // namespace
}  // namespace pelk::pictures::testing

// The converter: a 96x100 .BMP becomes a 15,007-byte face file; other sizes are refused.
#include "pictures/picture_converter.h"

#include "pictures/tests/picture_fixture.h"

namespace pelk::pictures::testing {
namespace {

// Runs the converter on a test machine with scripted keys and checks what it leaves behind: the
// face file's bytes, the screen's pixels and its text. Each test puts a .BMP from MakeBmp into
// C:\PELK, calls Convert with the bare name and reads the .FCE of that name back. The machine
// belongs to the fixture, so files and screen stay readable after a run, while a further run in
// the same test needs its keys set anew.
constexpr int kWhite = 15, kLightBlue = 9;

// Runs of three pixels that move on with each row, so a picture that comes out shifted, flipped or
// with its nibbles swapped does not compare equal. Pixel (5, 2) gives 5 / 3 + 2 = 3.
int Pattern(int x, int y) { return (x / 3 + y) % 16; }

class PictureConverter : public ::testing::Test {
 protected:
  PictureConverter() : tm_(Options()) {}
  static pc::testing::TestMachine::Options Options() {
    pc::testing::TestMachine::Options options;
    options.keys = "x{EXT 72}{ENTER}";
    return options;
  }
  void Convert(std::string_view commandLine) { RunPictureConverter(tm_.machine(), commandLine); }
  std::string Text(int row, int column, std::size_t length) const {
    return tm_.Row(row).substr(static_cast<std::size_t>(column - 1), length);
  }
  pc::testing::TestMachine tm_;
};

TEST_F(PictureConverter, ConvertsAWholePictureIntoAFaceFile) {
  tm_.WriteFile("C:\\PELK\\PLAYR001.BMP", MakeBmp(96, 100, Pattern));
  // 48 bytes a row for 96 pixels, times 100 rows, plus the 118 header bytes.
  ASSERT_EQ(tm_.ReadFile("C:\\PELK\\PLAYR001.BMP").size(), 4918u);
  Convert("  playr001");
  const std::string face = tm_.ReadFile("C:\\PELK\\PLAYR001.FCE");
  ASSERT_EQ(face.size(), 15007u);
  EXPECT_EQ(static_cast<unsigned char>(face[0]), 0xFD);
  EXPECT_EQ(WordOf(face, 3), 124);
  EXPECT_EQ(WordOf(face, 5), 15000);
  EXPECT_EQ(WordOf(face, 7), 97);
  EXPECT_EQ(WordOf(face, 9), 101);
  for (int y = 0; y < 101; ++y)
    for (int x = 0; x < 97; ++x) {
      // The image is one column and one row larger than the picture; column 96 and row 100 have no
      // source pixel and must be 0.
      const int expected = x < 96 && y < 100 ? kBmpColourMap[static_cast<std::size_t>(Pattern(x, y))] : 0;
      ASSERT_EQ(ImagePixel(face, x, y), expected) << x << "," << y;
      ASSERT_EQ(tm_.Pixel(x + 5, y + 5), expected) << x << "," << y;  // what the screen shows
    }
  // Behind the 7 header bytes come 4 size bytes and 101 rows of 4 planes by 13 bytes, 5256 in all;
  // the rest, from byte 5263 on, must be zero.
  for (std::size_t at = 7 + 5256; at < face.size(); ++at) ASSERT_EQ(face[at], 0) << at;
  // 97 pixels need 13 bytes a plane row, and the last byte holds pixel 96 alone in its top bit.
  // ImagePixel does not look at the other seven bits, so they are checked here.
  for (int row = 0; row < 101; ++row)  // the spare low bits of each plane row's last byte
    for (int plane = 0; plane < 4; ++plane) ASSERT_EQ(face[11 + row * 52 + plane * 13 + 12] & 0x7F, 0);
  EXPECT_EQ(tm_.Pixel(620, 96), kWhite);  // the bar is full
  EXPECT_EQ(tm_.Pixel(621, 96), kLightBlue);
  EXPECT_EQ(tm_.Pixel(119, 96), kLightBlue);
  EXPECT_EQ(Text(3, 16, 34), "Converting windows    PLAYR001.BMP");
  EXPECT_EQ(Text(4, 16, 34), "to PELK face format   PLAYR001.FCE");
  EXPECT_EQ(tm_.RowTrimmed(9), "BMP to PELK face conversion finished.");
  EXPECT_EQ(tm_.CellAt(9, 1).fg, 11);
  EXPECT_EQ(tm_.RowTrimmed(23), "Press <ENTER> key to exit");
  tm_.SavePng("pictrans-converted");
}

TEST_F(PictureConverter, MapsTheWindowsColoursOntoTheScreenColours) {
  tm_.WriteFile("C:\\PELK\\MAP.BMP", MakeBmp(96, 100, [](int x, int) { return x % 16; }));
  Convert("MAP");
  const std::string face = tm_.ReadFile("C:\\PELK\\MAP.FCE");
  // Written out rather than taken from kBmpColourMap, which the whole-picture test compares with.
  // Index 1 becomes 4, and 7 and 8 change places.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 8, 7, 12, 10, 14, 9, 13, 11, 15};
  for (int index = 0; index < 16; ++index) EXPECT_EQ(ImagePixel(face, index, 50), expected[index]) << index;
}

TEST_F(PictureConverter, ReadsNoFurtherThanTheLastFaceRow) {
  tm_.WriteFile("C:\\PELK\\A.BMP", MakeBmp(96, 100, Pattern));
  // The extra 500 bytes would fill ten further rows of 48 bytes with colour index 7.
  tm_.WriteFile("C:\\PELK\\B.BMP", MakeBmp(96, 100, Pattern) + std::string(500, '\x77'));
  Convert("A");
  tm_.SetKeys("{ENTER}");
  Convert("B");
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\A.FCE"), tm_.ReadFile("C:\\PELK\\B.FCE"));
}

TEST_F(PictureConverter, ShortOrBlankPicturesLeaveTheRestBlack) {
  std::string shortPicture = MakeBmp(96, 100, [](int, int) { return 15; });
  // 598 bytes remain while the header still says 100 rows. Rows are stored bottom-up, so rows 99
  // to 90 are there and row 89 is the first one missing.
  shortPicture.resize(118 + 48 * 10);  // the bottom ten rows only
  tm_.WriteFile("C:\\PELK\\SHORT.BMP", shortPicture);
  Convert("SHORT");
  const std::string face = tm_.ReadFile("C:\\PELK\\SHORT.FCE");
  ASSERT_EQ(face.size(), 15007u);
  EXPECT_EQ(ImagePixel(face, 10, 99), 15);
  EXPECT_EQ(ImagePixel(face, 10, 90), 15);
  EXPECT_EQ(ImagePixel(face, 10, 89), 0);

  tm_.WriteFile("C:\\PELK\\BLANK.BMP", MakeBmp(96, 100, [](int, int) { return 0; }));
  tm_.SetKeys("{ENTER}");
  Convert("BLANK");
  const std::string blank = tm_.ReadFile("C:\\PELK\\BLANK.FCE");
  for (std::size_t at = 11; at < blank.size(); ++at) ASSERT_EQ(blank[at], 0) << at;
}

struct RefusedCase {
  const char* name;
  std::string bmp;  // empty: no file at all
};

class RefusedPictures : public PictureConverter, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPictures, GiveTheSizeErrorAndNoFaceFile) {
  if (!GetParam().bmp.empty()) tm_.WriteFile("C:\\PELK\\PIC.BMP", GetParam().bmp);
  Convert("PIC");
  EXPECT_EQ(tm_.RowTrimmed(14), "ERROR!  File size must be 96x100 pixels.");
  EXPECT_EQ(tm_.CellAt(14, 1).fg, 12);
  EXPECT_EQ(tm_.RowTrimmed(23), "Press <ENTER> key to exit");
  EXPECT_FALSE(tm_.Exists("C:\\PELK\\PIC.FCE"));
  EXPECT_TRUE(tm_.Exists("C:\\PELK\\PIC.BMP"));  // a missing one is left behind empty
}

std::string StoredTopDown() {  // a negative height: rows stored top row first
  std::string bmp = MakeBmp(96, 100, Pattern);
  // -100 becomes 0xFFFFFF9C, stored low byte first as 9C FF FF FF at offset 22, where MakeBmp put
  // the height.
  const std::uint32_t height = static_cast<std::uint32_t>(-100);
  for (int i = 0; i < 4; ++i) bmp[22 + i] = static_cast<char>((height >> (8 * i)) & 0xFF);
  return bmp;
}

INSTANTIATE_TEST_SUITE_P(, RefusedPictures,
                         ::testing::Values(RefusedCase{"TooWide", MakeBmp(100, 96, Pattern)},
                                           RefusedCase{"OneRowMore", MakeBmp(96, 101, Pattern)},
                                           RefusedCase{"StoredTopDown", StoredTopDown()},
                                           RefusedCase{"Missing", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureConverter, WithoutANameShowsHowToCallItAndWaitsForEnter) {
  tm_.SetKeys("x{ESC}");
  // The throw also shows that neither x nor Esc ends the wait. The screen keeps what was drawn
  // before it, so the checks below can read it.
  EXPECT_THROW(Convert(""), pc::ProgramEnd);  // the keys ran out before Enter
  EXPECT_EQ(tm_.RowTrimmed(20), "Please include file name, eg 'PICTRANS PLAYR001'");
  EXPECT_EQ(tm_.CellAt(20, 1).fg, 12);
  EXPECT_EQ(Text(1, 16, 19), "PELK Face Converter");
  EXPECT_EQ(tm_.CellAt(1, 16).fg, 14);
  EXPECT_EQ(Text(6, 16, 3), "0% ");
  EXPECT_EQ(Text(11, 16, 50), "This program gives you the opportunity to covert a");
  EXPECT_EQ(Text(17, 16, 43), "of 96 in length and 100 in height (Pixels).");
  EXPECT_EQ(tm_.CellAt(17, 16).fg, 13);
  EXPECT_EQ(tm_.Pixel(0, 2), kWhite);  // the frame
  EXPECT_EQ(tm_.Pixel(106, 107), kWhite);
  tm_.SetKeys("{ENTER}");
  EXPECT_NO_THROW(Convert(""));
}

}  // namespace
}  // namespace pelk::pictures::testing

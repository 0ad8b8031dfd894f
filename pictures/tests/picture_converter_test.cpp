// The converter: an uncompressed 4-bit 96x100 .BMP becomes a 15,007-byte face file; any
// other picture, a short one, a missing one or a name that is no DOS name is refused.
#include "pictures/picture_converter.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "pc/testing/host_file.h"
#include "pictures/tests/picture_fixture.h"

namespace pelk::pictures::testing {
namespace {

// Runs the converter on a test machine and checks the exit status, the face file and what is left
// on the screen. The fixture queues the keys that let a run end, and each test puts a picture in
// \PELK, calls Convert and reads the results back. Two parameterised suites build on the same
// fixture, one for pictures with bad content and one for names that lead to no picture. A run uses
// up its Enter key, so a test that converts twice must queue another before the second call.
constexpr int kWhite = 15, kLightBlue = 9;

// Colours run in threes while a byte holds two pixels, so many bytes have unlike halves and
// swapped nibbles would show. Adding y shifts each row by one colour, which exposes a face stored
// upside down.
int Pattern(int x, int y) { return (x / 3 + y) % 16; }

class PictureConverter : public ::testing::Test {
 protected:
  PictureConverter() : tm_(Options()) {}
  static pc::testing::TestMachine::Options Options() {
    pc::testing::TestMachine::Options options;
    // The converter waits for Enter at its end. The letter and the extended key before it check
    // that other keys do not end the wait.
    options.keys = "x{EXT 72}{ENTER}";
    return options;
  }
  int Convert(std::string_view commandLine) { return RunPictureConverter(tm_.machine(), commandLine); }
  // Screen columns count from 1 and string positions from 0, hence the subtraction.
  std::string Text(int row, int column, std::size_t length) const {
    return tm_.Row(row).substr(static_cast<std::size_t>(column - 1), length);
  }
  pc::testing::TestMachine tm_;
};

TEST_F(PictureConverter, ConvertsAWholePictureIntoAFaceFile) {
  tm_.WriteFile("C:\\PELK\\PLAYR001.BMP", MakeBmp(96, 100, Pattern));
  // 14 + 40 header bytes and 64 palette bytes make 118; 100 rows of 48 bytes, two pixels to a
  // byte, add 4,800.
  ASSERT_EQ(tm_.ReadFile("C:\\PELK\\PLAYR001.BMP").size(), 4918u);
  EXPECT_EQ(Convert("  playr001"), 0);
  const std::string face = tm_.ReadFile("C:\\PELK\\PLAYR001.FCE");
  // 7 header bytes and the 15,000 data bytes whose count is stored at offset 5.
  ASSERT_EQ(face.size(), 15007u);
  EXPECT_EQ(static_cast<unsigned char>(face[0]), 0xFD);
  EXPECT_EQ(WordOf(face, 3), 124);
  EXPECT_EQ(WordOf(face, 5), 15000);
  EXPECT_EQ(WordOf(face, 7), 97);
  EXPECT_EQ(WordOf(face, 9), 101);
  for (int y = 0; y < 101; ++y)
    for (int x = 0; x < 97; ++x) {
      // The stored image is 97x101, one column and one row more than the picture. Column 96 and
      // row 100 must therefore stay 0.
      const int expected = x < 96 && y < 100 ? kBmpColourMap[static_cast<std::size_t>(Pattern(x, y))] : 0;
      ASSERT_EQ(ImagePixel(face, x, y), expected) << x << "," << y;
      ASSERT_EQ(tm_.Pixel(x + 5, y + 5), expected) << x << "," << y;  // what the screen shows
    }
  // The image takes 5,256 bytes: 4 for its width and height, then 101 rows of 4 planes with 13
  // bytes each. The rest, up to 15,000, is zero filling.
  for (std::size_t at = 7 + 5256; at < face.size(); ++at) ASSERT_EQ(face[at], 0) << at;
  // 97 pixels fill 12 bytes and one bit of the thirteenth, so the mask 0x7F picks the seven bits
  // that belong to no pixel.
  for (int row = 0; row < 101; ++row)  // the spare low bits of each plane row's last byte
    for (int plane = 0; plane < 4; ++plane) ASSERT_EQ(face[11 + row * 52 + plane * 13 + 12] & 0x7F, 0);
  // Each face row paints a six-pixel step of the bar: row 99, the first one read, covers 120 to
  // 125, and row 0, the last, covers 615 to 620. The pixels at 119 and 621 lie just outside.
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
  // Columns 0 to 15 of any row hold the colour indexes 0 to 15 once each, so a single row shows
  // the whole map.
  tm_.WriteFile("C:\\PELK\\MAP.BMP", MakeBmp(96, 100, [](int x, int) { return x % 16; }));
  Convert("MAP");
  const std::string face = tm_.ReadFile("C:\\PELK\\MAP.FCE");
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 8, 7, 12, 10, 14, 9, 13, 11, 15};
  for (int index = 0; index < 16; ++index) EXPECT_EQ(ImagePixel(face, index, 50), expected[index]) << index;
}

TEST_F(PictureConverter, ReadsNoFurtherThanTheLastFaceRow) {
  tm_.WriteFile("C:\\PELK\\A.BMP", MakeBmp(96, 100, Pattern));
  // The extra bytes follow the 4,800 pixel bytes. The longer file must still be accepted, and the
  // walk returns when its row counter drops below 0.
  tm_.WriteFile("C:\\PELK\\B.BMP", MakeBmp(96, 100, Pattern) + std::string(500, '\x77'));
  Convert("A");
  tm_.SetKeys("{ENTER}");
  Convert("B");
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\A.FCE"), tm_.ReadFile("C:\\PELK\\B.FCE"));
}

TEST_F(PictureConverter, ABlankPictureGivesABlackFace) {
  // Every pixel byte is zero, so the walk only moves its position and sets no pixel; the face must
  // be saved all the same.
  tm_.WriteFile("C:\\PELK\\BLANK.BMP", MakeBmp(96, 100, [](int, int) { return 0; }));
  EXPECT_EQ(Convert("BLANK"), 0);
  const std::string blank = tm_.ReadFile("C:\\PELK\\BLANK.FCE");
  ASSERT_EQ(blank.size(), 15007u);
  // Starts at 11 to skip the 7 header bytes and the two size words, which are not zero.
  for (std::size_t at = 11; at < blank.size(); ++at) ASSERT_EQ(blank[at], 0) << at;
}

// The pixels are taken from where the file's header says they are: a picture saved with
// the newest 124-byte header gives the same face as the classic 40-byte layout.
TEST_F(PictureConverter, TakesThePixelsFromTheOffsetTheHeaderGives) {
  const std::string classic = MakeBmp(96, 100, Pattern), newest = MakeBmp(96, 100, Pattern, 124);
  ASSERT_EQ(WordOf(classic, 10), 118);
  // The longer header moves the pixels from 118 to 202. The check below it proves that the pixel
  // bytes themselves are the same, so only the offset differs.
  ASSERT_EQ(WordOf(newest, 10), 14 + 124 + 64);
  ASSERT_EQ(classic.substr(118), newest.substr(202));
  tm_.WriteFile("C:\\PELK\\CLASSIC.BMP", classic);
  tm_.WriteFile("C:\\PELK\\NEWEST.BMP", newest);
  EXPECT_EQ(Convert("CLASSIC"), 0);
  tm_.SetKeys("{ENTER}");
  EXPECT_EQ(Convert("NEWEST"), 0);
  EXPECT_EQ(tm_.RowTrimmed(9), "BMP to PELK face conversion finished.");
  const std::string face = tm_.ReadFile("C:\\PELK\\NEWEST.FCE");
  EXPECT_EQ(face, tm_.ReadFile("C:\\PELK\\CLASSIC.FCE"));
  ASSERT_EQ(face.size(), 15007u);
  // Equal files could both be wrong, so one pixel is checked by value: Pattern(10, 0) is 3, which
  // maps to screen colour 6.
  EXPECT_EQ(ImagePixel(face, 10, 0), kBmpColourMap[static_cast<std::size_t>(Pattern(10, 0))]);
}

// These texts repeat the converter's own, which it keeps in an unnamed namespace; a change of
// wording there has to be made here too.
constexpr std::string_view kSizeError = "ERROR!  File size must be 96x100 pixels.";
constexpr std::string_view kNotABmp = "ERROR!  File is not a .BMP picture.";
constexpr std::string_view kUnknownHeader = "ERROR!  Unknown kind of .BMP header.";
constexpr std::string_view kDamagedHeader = "ERROR!  The .BMP header is damaged.";
constexpr std::string_view kNotSixteenColours = "ERROR!  Picture must have 16 colours (4 bits per pixel).";
constexpr std::string_view kCompressed = "ERROR!  Compressed .BMP pictures cannot be converted.";
constexpr std::string_view kCutShort = "ERROR!  File is cut short: its pixels are not all there.";

struct RefusedCase {
  const char* name;
  // A std::string, because the picture contains zero bytes that would end a C string.
  std::string bmp;
  std::string_view message;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name instead of the
// whole picture.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// Uses WithParamInterface because the fixture already derives from Test; TestWithParam would bring
// in a second Test base.
class RefusedPictures : public PictureConverter, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPictures, ShowWhyAndWriteNoFaceFile) {
  tm_.WriteFile("C:\\PELK\\PIC.BMP", GetParam().bmp);
  tm_.WriteFile("C:\\PELK\\OLD.BMP", GetParam().bmp);
  // An older face beside the second picture shows that a refusal neither replaces nor empties an
  // existing file.
  tm_.WriteFile("C:\\PELK\\OLD.FCE", "an older face");
  EXPECT_EQ(Convert("PIC"), 1);
  EXPECT_EQ(tm_.RowTrimmed(14), GetParam().message);
  EXPECT_EQ(tm_.CellAt(14, 1).fg, 12);
  EXPECT_EQ(tm_.RowTrimmed(9), "");
  EXPECT_EQ(tm_.RowTrimmed(23), "Press <ENTER> key to exit");
  EXPECT_EQ(tm_.Pixel(620, 96), kLightBlue);  // the bar never grew
  EXPECT_FALSE(tm_.Exists("C:\\PELK\\PIC.FCE"));
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\PIC.BMP"), GetParam().bmp);
  tm_.SetKeys("{ENTER}");
  EXPECT_EQ(Convert("OLD"), 1);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\OLD.FCE"), "an older face");
}

// A classic picture with one header field changed.
std::string Patched(std::size_t at, std::uint32_t value, int bytes = 4) {
  // The width matters: planes (at 26) and bits per pixel (at 28) are two-byte neighbours, so a
  // four-byte write to the first would change both.
  std::string bmp = MakeBmp(96, 100, Pattern);
  PutBmpField(bmp, at, value, bytes);
  return bmp;
}

// The header still describes the whole picture; only the bytes behind the cut are gone.
std::string Cut(std::size_t length) { return MakeBmp(96, 100, Pattern).substr(0, length); }

// Most cases spoil one thing in a good picture. 65632 is 65536 + 96 and 65636 is 65536 + 100, so
// reading only 16 bits would accept them. A pixel offset of 50 lies inside the 54 header bytes,
// while 200 + 4,800 passes the file's end at 4,918. Cut(16) keeps the signature but ends within
// the header's size field.
INSTANTIATE_TEST_SUITE_P(
    , RefusedPictures,
    ::testing::Values(RefusedCase{"TooWide", MakeBmp(100, 96, Pattern), kSizeError},
                      RefusedCase{"OneRowMore", MakeBmp(96, 101, Pattern), kSizeError},
                      RefusedCase{"StoredTopDown", Patched(22, static_cast<std::uint32_t>(-100)), kSizeError},
                      RefusedCase{"WidthWhoseLow16BitsAre96", Patched(18, 65632), kSizeError},
                      RefusedCase{"HeightWhoseLow16BitsAre100", Patched(22, 65636), kSizeError},
                      RefusedCase{"NoSignature", Patched(0, 'X', 1), kNotABmp},
                      RefusedCase{"EmptyFile", "", kNotABmp},
                      RefusedCase{"CoreHeader", Patched(14, 12), kUnknownHeader},
                      RefusedCase{"TwoPlanes", Patched(26, 2, 2), kDamagedHeader},
                      RefusedCase{"PixelsInsideTheHeader", Patched(10, 50), kDamagedHeader},
                      RefusedCase{"OneBit", Patched(28, 1, 2), kNotSixteenColours},
                      RefusedCase{"EightBit", Patched(28, 8, 2), kNotSixteenColours},
                      RefusedCase{"TwentyFourBit", Patched(28, 24, 2), kNotSixteenColours},
                      RefusedCase{"Rle4", Patched(30, 2), kCompressed},
                      RefusedCase{"Rle8", Patched(30, 1), kCompressed},
                      RefusedCase{"ThousandBytes", Cut(1000), kCutShort},
                      RefusedCase{"HeaderAlone", Cut(118), kCutShort},
                      RefusedCase{"OneByteShort", Cut(4917), kCutShort},
                      RefusedCase{"InsideTheFileHeader", Cut(16), kCutShort},
                      RefusedCase{"PixelsPastTheEnd", Patched(10, 200), kCutShort}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture that is not there, or a name that is no DOS name, is not found: nothing is
// created for it, the message names it, and the program ends with status 1.
struct NameCase {
  const char* name;
  const char* commandLine;
  const char* hostFile;  // a picture put there under this host name (empty: none)
  std::string_view message;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class UnfoundPictures : public PictureConverter, public ::testing::WithParamInterface<NameCase> {};

std::vector<std::string> FilesOf(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Directory iteration has no set order, so the names are sorted to make two listings comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_P(UnfoundPictures, CreateNothingAndSaySo) {
  const std::filesystem::path pelk = tm_.Host("C:\\PELK");
  // Written through the host's file system, which can hold names that DOS does not allow.
  if (*GetParam().hostFile) pc::testing::WriteHostFile(pelk / GetParam().hostFile, MakeBmp(96, 100, Pattern));
  const std::vector<std::string> before = FilesOf(pelk);
  EXPECT_EQ(Convert(GetParam().commandLine), 1);
  EXPECT_EQ(tm_.RowTrimmed(14), GetParam().message);
  EXPECT_EQ(tm_.CellAt(14, 1).fg, 12);
  EXPECT_EQ(tm_.RowTrimmed(23), "Press <ENTER> key to exit");
  // The listing was taken after the picture was put there, so a face file or an empty .BMP left by
  // the run would show as a difference.
  EXPECT_EQ(FilesOf(pelk), before);
}

// The last four cases have a tempting file in place: GOOD.BMP must not be found for a name typed
// with its extension, since .BMP is added again, and P* must not match PIC.BMP.
INSTANTIATE_TEST_SUITE_P(
    , UnfoundPictures,
    ::testing::Values(NameCase{"Missing", "PIC", "", "ERROR!  Picture PIC.BMP not found."},
                      NameCase{"MissingFolder", "NONE\\PIC", "", "ERROR!  Picture NONE\\PIC.BMP not found."},
                      NameCase{"Blank", "A B", "A B.BMP", "ERROR!  Picture A B.BMP not found."},
                      NameCase{"Extension", "good.bmp", "GOOD.BMP", "ERROR!  Picture GOOD.BMP.BMP not found."},
                      NameCase{"TooLong", "LONGERNAME", "LONGERNAME.BMP", "ERROR!  Picture LONGERNAME.BMP not found."},
                      NameCase{"Wildcard", "P*", "PIC.BMP", "ERROR!  Picture P*.BMP not found."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureConverter, WithoutANameShowsHowToCallItAndWaitsForEnter) {
  // Without Enter the final wait uses up the keys and ends in ProgramEnd, leaving the start screen
  // to be checked.
  tm_.SetKeys("x{ESC}");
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
  // A call without a name shows the hint but counts as success, unlike a refused picture.
  EXPECT_EQ(Convert(""), 0);
}

}  // namespace
}  // namespace pelk::pictures::testing

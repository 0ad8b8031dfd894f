// Screen image files: capture, save, load and draw, the header layout, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/screen_image_file.h"
#include "pc/testing/test_machine.h"

namespace pelk {
namespace {

constexpr std::string_view kFace = "\\PELK\\FACES\\TEST.FCE";
constexpr int kFaceWidth = 97, kFaceHeight = 101;
// The saved length is well above the 5,256 bytes a 97 x 101 image needs, so a face file carries
// 9,744 further bytes after its image.
constexpr std::uint16_t kFaceLength = 15000, kFaceOffsetWord = 124;

// Low byte first, as the file stores its words: 15000 (0x3A98) becomes 98 3A.
std::string Word(std::uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// A picture file: header with the given marker and length, then the data.
std::string PictureFile(std::uint16_t width, std::uint16_t height, std::size_t rowBytes,
                        std::uint16_t length, char marker = '\xFD') {
  // rowBytes is the count of all plane bytes, not of one row, and nothing ties it to width, height
  // or length; that freedom lets a test build a file whose fields contradict its data.
  std::string data = Word(width) + Word(height) + std::string(rowBytes, '\x55');
  std::string file = std::string(1, marker) + Word(0xA000) + Word(0) + Word(length) + data;
  return file;
}

// Gives the code of the DosError the operation throws; any other exception escapes to the test.
pc::ErrorCode ErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const pc::DosError& error) {
    return error.Code();
  }
  // The code returned below is only a filler and may equal the one expected, so the failure has to
  // be recorded here for the test to fail.
  ADD_FAILURE() << "no failure";
  return pc::ErrorCode::IllegalFunctionCall;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own machine and a
// zeroed buffer.
class ScreenImageFileTest : public ::testing::Test {
 protected:
  ScreenImageFileTest() { tm.MakeFolder("\\PELK\\FACES"); }
  pc::Machine& Pc() { return tm.machine(); }
  // Every pixel of a rectangle its own colour pattern.
  void PaintPattern(int x0, int y0, int width, int height) {
    // As 7 is odd, any 16 neighbouring pixels of a row have 16 different colours, so an image
    // shifted by a pixel or with planes swapped shows up.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) Pc().screen.SetPixel(x0 + x, y0 + y, (x * 7 + y * 3) % 16);
  }
  std::vector<int> PixelsOf(int x0, int y0, int width, int height) {
    // Row by row: the pixel at (x, y) of the rectangle is element y * width + x.
    std::vector<int> pixels;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(Pc().screen.Pixel(x0 + x, y0 + y));
    return pixels;
  }
  pc::testing::TestMachine tm;
  ImageBuffer buffer;
};

TEST_F(ScreenImageFileTest, FaceRoundTripGivesTheSamePixels) {
  PaintPattern(10, 20, kFaceWidth, kFaceHeight);
  const std::vector<int> painted = PixelsOf(10, 20, kFaceWidth, kFaceHeight);
  // Pixel (1, 0) of the pattern is 7. Without this check a screen that took no paint would let two
  // blank areas compare equal.
  ASSERT_EQ(painted[1], 7);
  CaptureImage(Pc(), 10, 20, 10 + kFaceWidth - 1, 20 + kFaceHeight - 1, buffer);
  SaveImageFile(Pc(), kFace, buffer, kFaceLength, kFaceOffsetWord);
  // The screen is wiped and a second buffer used, so the pixels compared below can only have come
  // through the file.
  Pc().screen.FilledBox(0, 0, 639, 349, 0);
  ImageBuffer loaded;
  LoadImageFile(Pc(), kFace, loaded);
  DrawImage(Pc(), loaded, 300, 200);
  EXPECT_EQ(PixelsOf(300, 200, kFaceWidth, kFaceHeight), painted);
  // The columns just left and right of the image must stay black.
  EXPECT_EQ(Pc().screen.Pixel(299, 200), 0);
  EXPECT_EQ(Pc().screen.Pixel(300 + kFaceWidth, 200), 0);
}

TEST_F(ScreenImageFileTest, FaceFileLayoutByteByByte) {
  // Left column white, the rest black: plane bits only at the first pixel of each row.
  for (int y = 0; y < kFaceHeight; ++y) Pc().screen.SetPixel(0, y, 15);
  CaptureImage(Pc(), 0, 0, kFaceWidth - 1, kFaceHeight - 1, buffer);
  SaveImageFile(Pc(), kFace, buffer, kFaceLength, kFaceOffsetWord);
  const std::string file = tm.ReadFile(kFace);
  ASSERT_EQ(file.size(), 15007u);
  EXPECT_EQ(file.substr(0, 1), "\xFD");
  EXPECT_EQ(file.substr(3, 2), Word(124));
  EXPECT_EQ(file.substr(5, 2), Word(15000));
  EXPECT_EQ(file.substr(7, 4), Word(97) + Word(101));
  // 97 pixels take (97 + 7) / 8 = 13 bytes in a plane, and four planes make 52 bytes a row.
  constexpr std::size_t kRowBytes = 52, kPlaneBytes = 13, kImageBytes = 4 + 101 * kRowBytes;
  // White sets the bit in all four planes, and the leftmost pixel is the top bit of its byte, so
  // every plane row is 80 followed by twelve zeros.
  std::string planeRow = "\x80" + std::string(kPlaneBytes - 1, '\0');
  for (int row = 0; row < kFaceHeight; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      // Offset 11 skips the 7-byte header and the 4 size bytes; row 1, plane 2 starts at 11 + 52 +
      // 26 = 89.
      ASSERT_EQ(file.substr(11 + row * kRowBytes + plane * kPlaneBytes, kPlaneBytes), planeRow)
          << row << ' ' << plane;
    }
  }
  EXPECT_EQ(kImageBytes, 5256u);
  // The bytes up to the saved length come from the part of the buffer the capture did not touch:
  // 15000 - 5256 = 9744 zeros.
  EXPECT_EQ(file.substr(7 + kImageBytes), std::string(9744, '\0'));
}

TEST_F(ScreenImageFileTest, UnusedLowBitsOfTheLastByteAreZero) {
  Pc().screen.FilledBox(0, 0, 200, 10, 15);  // wider than the capture
  CaptureImage(Pc(), 0, 0, kFaceWidth - 1, 0, buffer);
  for (int plane = 0; plane < 4; ++plane) {
    // The thirteenth byte holds only pixel 96, in its top bit. The white pixels to its right lie
    // in the same eight-pixel group and would give FF if they leaked in.
    EXPECT_EQ(buffer.bytes[4 + plane * 13 + 12], 0x80) << plane;
  }
}

TEST_F(ScreenImageFileTest, CaptureThatDoesNotFitTheBufferIsRefused) {
  CaptureImage(Pc(), 0, 0, 639, 123, buffer);  // 4 + 124 x 320 = 39,684 bytes
  EXPECT_EQ(buffer.loaded, 39684u);
  // One row more needs 4 + 125 x 320 = 40,004 bytes, above the buffer's 40,000.
  EXPECT_EQ(ErrorOf([&] { CaptureImage(Pc(), 0, 0, 639, 124, buffer); }),
            pc::ErrorCode::IllegalFunctionCall);
  // This rectangle would fit the buffer easily; it is refused because column 640 lies past the
  // last column, 639.
  EXPECT_EQ(ErrorOf([&] { CaptureImage(Pc(), 600, 0, 640, 5, buffer); }),
            pc::ErrorCode::IllegalFunctionCall);
}

TEST_F(ScreenImageFileTest, DrawingOffTheScreenIsRefusedAndDrawsNothing) {
  PaintPattern(0, 0, kFaceWidth, kFaceHeight);
  CaptureImage(Pc(), 0, 0, kFaceWidth - 1, kFaceHeight - 1, buffer);
  // The last place that fits: 543 + 97 = 640 and 249 + 101 = 350. One pixel further either way is
  // refused below.
  DrawImage(Pc(), buffer, 543, 249);
  EXPECT_EQ(Pc().screen.Pixel(639, 349), Pc().screen.Pixel(kFaceWidth - 1, kFaceHeight - 1));
  Pc().screen.FilledBox(0, 0, 639, 349, 0);
  EXPECT_EQ(ErrorOf([&] { DrawImage(Pc(), buffer, 544, 249); }),
            pc::ErrorCode::IllegalFunctionCall);
  EXPECT_EQ(ErrorOf([&] { DrawImage(Pc(), buffer, 543, 250); }),
            pc::ErrorCode::IllegalFunctionCall);
  // The area checked reaches the bottom right corner and covers the visible part of both refused
  // images, so a partly drawn one would show.
  EXPECT_EQ(PixelsOf(540, 245, 100, 105), std::vector<int>(100 * 105, 0));
}

TEST_F(ScreenImageFileTest, RefusedPictures) {
  const std::size_t oneRow = 4;  // a 1 x 1 image: one byte in each of the four planes
  // The 1 x 1 cases need 4 + 4 = 8 data bytes and the 16 x 2 cases 4 + 2 x 4 x 2 = 20. The file
  // with L above the buffer really holds its 40,001 bytes, so it is not refused for being short. A
  // zero width or height makes the needed size just 4, which the length check alone would accept.
  const struct {
    const char* what;
    std::string file;
    pc::ErrorCode error;
  } cases[] = {
      {"short header", std::string("\xFD\0\0\0\0\x08", 6), pc::ErrorCode::BadFileMode},
      {"wrong marker", PictureFile(1, 1, oneRow, 8, '\xFE'), pc::ErrorCode::BadFileMode},
      {"fewer bytes than L", PictureFile(1, 1, oneRow, 9), pc::ErrorCode::BadFileMode},
      {"L above the buffer", PictureFile(1, 1, 40000 - 4 + 1, 40001), pc::ErrorCode::BadFileMode},
      {"zero width", PictureFile(0, 1, oneRow, 8), pc::ErrorCode::BadFileMode},
      {"zero height", PictureFile(1, 0, oneRow, 8), pc::ErrorCode::BadFileMode},
      {"data shorter than the image", PictureFile(16, 2, 15, 19), pc::ErrorCode::BadFileMode},
      {"L shorter than the image", PictureFile(16, 2, 16, 19), pc::ErrorCode::BadFileMode},
  };
  for (const auto& c : cases) {
    tm.WriteFile(kFace, c.file);
    EXPECT_EQ(ErrorOf([&] { LoadImageFile(Pc(), kFace, buffer); }), c.error) << c.what;
  }
  // A missing file keeps its own code, so a caller can tell it from a file that is no picture.
  EXPECT_EQ(ErrorOf([&] { LoadImageFile(Pc(), "\\PELK\\FACES\\NONE.FCE", buffer); }),
            pc::ErrorCode::FileNotFound);
}

// A refused load leaves no picture to draw, even where the bytes read would make one: a
// face cut short after its image (L promises more), or cut inside it.
TEST_F(ScreenImageFileTest, ARefusedLoadDrawsNothing) {
  PaintPattern(0, 0, kFaceWidth, kFaceHeight);
  CaptureImage(Pc(), 0, 0, kFaceWidth - 1, kFaceHeight - 1, buffer);
  SaveImageFile(Pc(), kFace, buffer, kFaceLength, kFaceOffsetWord);
  const std::string whole = tm.ReadFile(kFace);
  // The first cut keeps the whole image but only 5,356 of the 15,000 bytes promised; the second
  // ends inside the plane rows.
  for (std::size_t cut : {7u + 5256u + 100u, 7u + 2000u}) {
    tm.WriteFile(kFace, whole.substr(0, cut));
    Pc().screen.FilledBox(0, 0, 639, 349, 0);
    ImageBuffer loaded;
    EXPECT_EQ(ErrorOf([&] { LoadImageFile(Pc(), kFace, loaded); }), pc::ErrorCode::BadFileMode) << cut;
    EXPECT_EQ(loaded.loaded, 0u) << cut;
    EXPECT_EQ(ErrorOf([&] { DrawImage(Pc(), loaded, 300, 200); }), pc::ErrorCode::IllegalFunctionCall) << cut;
    EXPECT_EQ(PixelsOf(300, 200, kFaceWidth, kFaceHeight), std::vector<int>(kFaceWidth * kFaceHeight, 0)) << cut;
  }
}

// Drawing looks only at the bytes that were loaded, not at what else the buffer holds.
TEST_F(ScreenImageFileTest, DrawingUsesOnlyTheLoadedBytes) {
  PaintPattern(0, 0, 16, 2);
  CaptureImage(Pc(), 0, 0, 15, 1, buffer);  // 4 + 2 x 4 x 2 = 20 bytes
  // All 20 bytes are still in the buffer; only the count says that the last is not loaded.
  buffer.loaded = 19;
  Pc().screen.FilledBox(0, 0, 639, 349, 0);
  EXPECT_EQ(ErrorOf([&] { DrawImage(Pc(), buffer, 100, 100); }), pc::ErrorCode::IllegalFunctionCall);
  EXPECT_EQ(PixelsOf(100, 100, 16, 2), std::vector<int>(32, 0));
  // The same bytes draw once the count is right, which shows that the count alone caused the
  // refusal.
  buffer.loaded = 20;
  DrawImage(Pc(), buffer, 100, 100);
  EXPECT_EQ(Pc().screen.Pixel(101, 100), 7);
}

TEST_F(ScreenImageFileTest, LargestPictureLoadsAndBytesAfterTheDataAreNotRead) {
  // L may equal the buffer size exactly. The 8 x 1 image needs only 8 of those bytes; the rest is
  // filler that still counts as loaded.
  tm.WriteFile(kFace, PictureFile(8, 1, 40000 - 4, 40000) + "TRAILING");
  LoadImageFile(Pc(), kFace, buffer);
  EXPECT_EQ(buffer.loaded, 40000u);
  // The last buffer byte is the filler, not a letter of the trailing text.
  EXPECT_EQ(buffer.bytes[39999], 0x55);
  tm.WriteFile(kFace, PictureFile(16, 2, 16, 20) + "MORE");
  LoadImageFile(Pc(), kFace, buffer);
  // The count falls from 40,000 to 20: a load replaces it and does not keep the larger one.
  EXPECT_EQ(buffer.loaded, 20u);
}

TEST_F(ScreenImageFileTest, SavingOverAFileReplacesIt) {
  tm.WriteFile(kFace, std::string(20000, 'x'));
  CaptureImage(Pc(), 0, 0, 7, 0, buffer);
  // The 8 x 1 capture is 4 + 4 = 8 bytes long, so the new file has 15 bytes; comparing the whole
  // content would reveal any of the 20,000 old ones left behind.
  SaveImageFile(Pc(), kFace, buffer, 8);
  EXPECT_EQ(tm.ReadFile(kFace), std::string("\xFD\x00\xA0\x00\x00\x08\x00", 7) + Word(8) +
                                    Word(1) + std::string(4, '\0'));
}

}  // namespace
}  // namespace pelk

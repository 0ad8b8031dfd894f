// The PNG picture of a page, read back with libpng.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/error.h"
#include "pc/screen.h"
#include "pc/program/signal_end_files.h"
#include "pc/settings.h"
#include "pc/snapshot.h"

namespace pc {
namespace {

// Makes missing parent folders too and accepts a folder that is already there, so each test can
// call it. Nothing is emptied, so the pictures stay behind after the run.
std::filesystem::path OutputFolder() {
  std::filesystem::path folder = PELK_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(folder);
  return folder;
}

struct Rgb {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;
  // Packs one pixel as 0xRRGGBB. Rows follow each other without padding, three bytes a pixel: with
  // width 640, (639, 0) starts at byte 1917. The position is not range-checked.
  std::uint32_t At(int x, int y) const {
    const std::uint8_t* p = &bytes[(std::size_t(y) * width + x) * 3];
    return p[0] << 16 | p[1] << 8 | p[2];
  }
};

// Any failure gives an empty Rgb with width 0, so a caller must check the width before it calls
// At, which would otherwise index an empty vector.
Rgb ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Rgb rgb;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return rgb;
  // Must be set between the two read calls: PNG_IMAGE_SIZE depends on it, and the finishing read
  // converts the file's pixels to it.
  image.format = PNG_FORMAT_RGB;
  rgb.width = image.width;
  rgb.height = image.height;
  rgb.bytes.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.bytes.data(), 0, nullptr)) rgb = {};
  return rgb;
}

TEST(WritePngTest, WritesThePageInTheEgaColours) {
  Screen screen;
  screen.SetPixel(0, 0, 1);
  screen.SetPixel(639, 0, 6);
  screen.SetPixel(0, 349, 14);
  screen.SetPixel(320, 175, 9);
  screen.SetActivePage(1);
  // Page 1 is filled while page 0 is written, so a picture taken from the active page would fail
  // the black pixel at (1, 1).
  screen.FilledBox(0, 0, 639, 349, 4);
  const std::string path = (OutputFolder() / "screen_colours.png").string();
  WritePng(screen, 0, path);

  const Rgb rgb = ReadPng(path);
  ASSERT_EQ(rgb.width, kScreenWidth);
  ASSERT_EQ(rgb.height, kScreenHeight);
  EXPECT_EQ(rgb.At(0, 0), 0x0000AAu);
  EXPECT_EQ(rgb.At(639, 0), 0xAA5500u);
  EXPECT_EQ(rgb.At(0, 349), 0xFFFF55u);
  EXPECT_EQ(rgb.At(320, 175), 0x5555FFu);
  EXPECT_EQ(rgb.At(1, 1), 0x000000u);
}

// The picture a signal's end writes (its own encoder, without allocation) shows the page
// kept at its last showing as WritePng shows it, pixel for pixel.
TEST(WritePngTest, TheSignalEndPictureIsThePageAsWritePngWritesIt) {
  // Bars of the 16 colours, and a white last pixel.
  auto paint = [](Screen& on) {
    for (int colour = 0; colour < 16; ++colour)
      on.FilledBox(colour * 40, colour * 10, colour * 40 + 39, 349, colour);
    on.SetPixel(639, 349, 15);
  };
  Screen screen;
  paint(screen);
  Settings settings;
  settings.snapshotPath = (OutputFolder() / "signal_end_unused.png").string();
  ArmSignalEndFiles(settings, screen);
  KeepShownScreen(screen);
  screen.FilledBox(0, 0, 639, 349, 4);  // after the showing: not in the picture
  const std::string kept = (OutputFolder() / "signal_end.png").string();
  const int fd = open(kept.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(WriteKeptPng(fd));
  close(fd);
  DisarmSignalEndFiles();
  const std::string written = (OutputFolder() / "signal_end_expected.png").string();
  Screen expected;
  paint(expected);
  WritePng(expected, 0, written);
  const Rgb a = ReadPng(kept), b = ReadPng(written);
  ASSERT_EQ(a.width, kScreenWidth);
  ASSERT_EQ(a.height, kScreenHeight);
  EXPECT_TRUE(a.bytes == b.bytes);
  EXPECT_EQ(a.At(639, 349), 0xFFFFFFu);
}

TEST(WritePngTest, UnwritablePathIsADeviceError) {
  Screen screen;
  try {
    WritePng(screen, 0, "/nonexistent-folder/x.png");
    FAIL() << "no error";
  } catch (const DosError& error) {
    EXPECT_EQ(error.Code(), ErrorCode::DeviceIoError);
  }
}

// A picture to look at: every glyph in a 32x8 grid in its colours, a framed box of the
// line-drawing characters and the ring.
TEST(WritePngTest, FontSheetToLookAt) {
  Screen screen;
  for (int code = 0; code < 256; ++code) {
    // Every second column is used, which keeps the glyphs apart: code 65 lands on row 4, column 4.
    screen.Locate(2 + code / 32, 2 + (code % 32) * 2);
    screen.SetColour(9 + code % 7, 0);
    screen.Print(std::string(1, static_cast<char>(code)));
  }
  screen.SetColour(15, 1);
  screen.Locate(12, 2);
  screen.Print("\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  screen.Locate(13, 2);
  // The blank after \xBA also ends the hex escape; an F right behind it would be read as a third
  // digit.
  screen.Print("\xBA Framed!  \xBA");
  screen.Locate(14, 2);
  screen.Print("\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
  screen.Ellipse(550, 40, 70, 14, 2.0 / 7.0);
  screen.Ellipse(550, 40, 69, 14, 2.0 / 7.0);
  const std::string path = (OutputFolder() / "screen_font_sheet.png").string();
  WritePng(screen, 0, path);
  EXPECT_EQ(ReadPng(path).width, kScreenWidth);
}

}  // namespace
}  // namespace pc

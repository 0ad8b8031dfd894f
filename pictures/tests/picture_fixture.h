// Helpers of the picture tests: face files of one colour, pixels read back from picture
// files, and .BMP pictures built in place.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "image/image_size.h"
#include "image/screen_image_file.h"
#include "pc/testing/test_machine.h"
#include "pictures/face_file.h"

namespace pelk::pictures::testing {

inline int WordOf(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// The colour of pixel (x, y) of the image in a picture file's bytes.
inline int ImagePixel(std::string_view file, int x, int y) {
  const std::size_t bytesPerPlaneRow = (static_cast<std::size_t>(WordOf(file, 7)) + 7) / 8;
  const std::size_t row = kImageHeaderLength + 4 + static_cast<std::size_t>(y) * 4 * bytesPerPlaneRow;
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    const unsigned char byte = static_cast<unsigned char>(file[row + plane * bytesPerPlaneRow + x / 8]);
    if (byte & (0x80 >> (x % 8))) colour |= 1 << plane;
  }
  return colour;
}

// A face file whose face is all one colour.
inline void WriteSolidFace(pc::testing::TestMachine& tm, std::string_view path, int colour) {
  tm->screen.SetMode(pc::ScreenMode::Graphics640x350);
  tm->screen.FilledBox(0, 0, kFaceWidth - 1, kFaceHeight - 1, colour);
  SaveFaceFile(tm.machine(), path, 0, 0);
  tm->screen.SetMode(pc::ScreenMode::Graphics640x350);
}

// Puts a little-endian 16- or 32-bit field into a .BMP built in a test.
inline void PutBmpField(std::string& bmp, std::size_t at, std::uint32_t value, int bytes = 4) {
  for (int i = 0; i < bytes; ++i) bmp[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// An uncompressed 4-bit .BMP with a 16-entry palette: the 14-byte file header, an info
// header of infoSize bytes (40 is the classic layout, whose pixels start at 118; 124 the
// newest), the palette (left zero: it is never read), then the rows bottom-up, each padded to four bytes. index(x, y)
// gives the colour index of the pixel x, y counted from the top.
inline std::string MakeBmp(int width, int height, const std::function<int(int, int)>& index,
                           std::uint32_t infoSize = 40) {
  constexpr std::uint32_t kFileHeader = 14, kPalette = 16 * 4;
  const std::uint32_t dataOffset = kFileHeader + infoSize + kPalette;
  const int rowBytes = ((width + 1) / 2 + 3) / 4 * 4;
  std::string bmp(dataOffset, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutBmpField(bmp, 2, static_cast<std::uint32_t>(dataOffset + rowBytes * height));
  PutBmpField(bmp, 10, dataOffset);
  PutBmpField(bmp, 14, infoSize);
  PutBmpField(bmp, 18, static_cast<std::uint32_t>(width));
  PutBmpField(bmp, 22, static_cast<std::uint32_t>(height));
  PutBmpField(bmp, 26, 1, 2);  // planes
  PutBmpField(bmp, 28, 4, 2);  // bits per pixel
  PutBmpField(bmp, 34, static_cast<std::uint32_t>(rowBytes * height));
  PutBmpField(bmp, 46, 16);
  for (int y = height - 1; y >= 0; --y) {
    std::string row(static_cast<std::size_t>(rowBytes), '\0');
    for (int x = 0; x < width; ++x)
      row[static_cast<std::size_t>(x / 2)] |= static_cast<char>((index(x, y) & 15) << (x % 2 ? 0 : 4));
    bmp += row;
  }
  return bmp;
}

}  // namespace pelk::pictures::testing

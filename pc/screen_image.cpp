// Capturing a rectangle of the screen as a planar image and drawing one back: word W,
// word H (little-endian), then for each pixel row the four plane rows (planes 0..3) of
// (W+7)/8 bytes, the leftmost pixel in bit 7.
#include <algorithm>

#include "pc/screen.h"
#include "pc/screen_internal.h"

namespace pc {

using namespace screen_internal;

namespace {

constexpr int kPlanes = 4;
constexpr std::size_t kImageHeaderBytes = 4;

// Byte at + 1 must lie inside the span, so DrawImage checks for the four header bytes first. The
// low byte comes first: 0x80 then 0x02 gives 0x80 | 0x200 = 640.
int Word(std::span<const std::uint8_t> image, std::size_t at) { return image[at] | image[at + 1] << 8; }

}  // namespace

std::vector<std::uint8_t> Screen::CaptureImage(int x1, int y1, int x2, int y2) const {
  RequireGraphics(mode_);
  // With both corners on the screen the whole rectangle is too, so the loops below need no
  // clipping.
  if (!OnScreen(x1, y1) || !OnScreen(x2, y2)) return {};
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  // Both corners belong to the picture, so two equal corners give a 1 by 1 image.
  const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  const int rowBytes = (width + 7) / 8;
  // The loops only set bits, so the zero fill supplies the clear ones and the padding. A 9 by 2
  // picture has 2-byte plane rows and takes 4 + 2 * 4 * 2 = 20 bytes.
  std::vector<std::uint8_t> image(kImageHeaderBytes + std::size_t(height) * kPlanes * rowBytes, 0);
  image[0] = width & 0xFF, image[1] = width >> 8;
  image[2] = height & 0xFF, image[3] = height >> 8;
  std::size_t at = kImageHeaderBytes;
  for (int y = top; y < top + height; ++y)
    for (int plane = 0; plane < kPlanes; ++plane, at += rowBytes)
      for (int i = 0; i < width; ++i)
        if (Pixel(left + i, y) >> plane & 1) image[at + i / 8] |= 0x80 >> (i % 8);
  return image;
}

bool Screen::DrawImage(std::span<const std::uint8_t> image, int x, int y) {
  RequireGraphics(mode_);
  if (image.size() < kImageHeaderBytes) return false;
  const int width = Word(image, 0), height = Word(image, 2);
  const int rowBytes = (width + 7) / 8;
  if (width == 0 || height == 0 ||
      image.size() < kImageHeaderBytes + std::size_t(height) * kPlanes * rowBytes)
    return false;
  // An image is drawn whole or not at all. One wider than the screen makes the limit negative,
  // which no x from 0 up can meet.
  if (x < 0 || y < 0 || x > kScreenWidth - width || y > kScreenHeight - height) return false;
  std::size_t at = kImageHeaderBytes;
  for (int row = 0; row < height; ++row, at += kPlanes * rowBytes)
    for (int i = 0; i < width; ++i) {
      // Each plane gives one bit of the colour: set bits in planes 0 and 2 make 1 | 4 = 5.
      int colour = 0;
      for (int plane = 0; plane < kPlanes; ++plane)
        if (image[at + plane * rowBytes + i / 8] & (0x80 >> (i % 8))) colour |= 1 << plane;
      PutPixel(active_, x + i, y + row, colour);
    }
  return true;
}

}  // namespace pc

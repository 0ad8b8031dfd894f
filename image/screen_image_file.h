// The picture file of the faces, backdrop strips and credit pictures: a 7-byte header
// (marker 0xFD, two address words nobody reads, data length L) and L data bytes holding a
// planar screen image (word W, word H, four plane rows of (W+7)/8 bytes per pixel row).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/machine.h"

namespace pelk {

constexpr std::uint8_t kImageMarker = 0xFD;
constexpr std::size_t kImageHeaderLength = 7;
constexpr std::size_t kImageBufferBytes = 40000;   // 20,000 16-bit words

// The buffer every reader loads a picture into before drawing it.
struct ImageBuffer {
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kImageBufferBytes, 0);
  std::size_t loaded = 0;  // data bytes the last load (or capture) put there; 0 after a refusal
};

// Copies the screen rectangle (corners included) into the buffer as an image. A buffer
// too small fails as an illegal call (DosError IllegalFunctionCall).
void CaptureImage(pc::Machine& machine, int x1, int y1, int x2, int y2, ImageBuffer& buffer);
// Creates (or empties) the file and writes the header and the first length bytes of the
// buffer. offsetWord is the second address word (124 in faces).
void SaveImageFile(pc::Machine& machine, std::string_view path, const ImageBuffer& buffer,
                   std::uint16_t length, std::uint16_t offsetWord = 0);
// Reads the header and L data bytes into the buffer. Missing file: FileNotFound. Short
// header, wrong marker, fewer than L bytes, L above the buffer, a zero width or height, or
// data shorter than the image needs: BadFileMode ("wrong kind of file"), with nothing
// counted as loaded; nothing is read past what the file holds.
void LoadImageFile(pc::Machine& machine, std::string_view path, ImageBuffer& buffer);
// Draws the image at the start of the buffer with its top-left pixel at (x, y), replacing
// pixels, judged by the bytes loaded. An image reaching off the screen, or not whole in
// those bytes, fails as an illegal call; nothing is drawn.
void DrawImage(pc::Machine& machine, const ImageBuffer& buffer, int x, int y);

}  // namespace pelk

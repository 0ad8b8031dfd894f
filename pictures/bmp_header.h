// The header of a Windows bitmap (.BMP) as the face converter needs it: the 14-byte file
// header and the fields of the info header that follows, and the judgement whether the
// picture is one the converter can read (uncompressed, 4 bits a pixel, 96x100).
#pragma once

#include <cstdint>
#include <span>

namespace pelk::pictures {

constexpr std::size_t kBmpFileHeaderLength = 14;
// The fields read: up to the compression word of the info header.
constexpr std::size_t kBmpFieldsLength = 34;
// The smallest info header with 32-bit width and height (the 12-byte one of old has 16-bit
// fields and is not read).
constexpr std::uint32_t kBmpInfoHeaderMinimum = 40;

struct BmpHeader {
  bool signature = false;       // "BM" at offset 0
  std::uint32_t dataOffset = 0; // offset 10: where the pixel rows start
  std::uint32_t infoSize = 0;   // offset 14: the length of the info header
  std::int32_t width = 0;       // offset 18
  std::int32_t height = 0;      // offset 22: negative for rows stored top row first
  std::uint16_t planes = 0;     // offset 26
  std::uint16_t bitCount = 0;   // offset 28
  std::uint32_t compression = 0;  // offset 30: 0 for uncompressed rows
  bool complete = false;        // all these fields were there
};

// The fields of the first bytes of a file (fewer than kBmpFieldsLength: not complete).
BmpHeader ReadBmpHeader(std::span<const std::uint8_t> bytes);

enum class BmpVerdict {
  Convertible,
  NotABmp,           // no "BM"
  UnknownHeader,     // an info header shorter than 40 bytes
  DamagedHeader,     // planes other than 1, pixels said to start inside the headers
  WrongSize,         // not 96 wide and 100 high (the whole 32-bit fields)
  NotSixteenColours, // not 4 bits a pixel
  Compressed,        // run-length or other compression
  CutShort,          // the file ends before its headers or its pixels do
};

// Whether a picture of fileLength bytes with this header can be converted into a face of
// width x height pixels: uncompressed, 4 bits a pixel, its rows at the header's offset.
BmpVerdict JudgeFaceBmp(const BmpHeader& header, std::uint64_t fileLength, int width, int height);

// The bytes of the pixel rows of a 4-bit picture of that size (rows padded to 4 bytes).
std::uint64_t FourBitPixelBytes(int width, int height);

}  // namespace pelk::pictures

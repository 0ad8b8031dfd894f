/*
 * Reads the header fields from a bitmap's first bytes, then judges from them and the file length
 * whether the picture can be converted. ReadBmpHeader comes first, and its signature and complete
 * flags decide whether JudgeFaceBmp looks at the other fields. The first failing check gives the
 * verdict, so their order matters when several things are wrong.
 */
#include "pictures/bmp_header.h"

namespace pelk::pictures {

namespace {

constexpr std::uint16_t kFourBits = 4;
constexpr std::uint32_t kUncompressed = 0;

// Reads a little-endian number, highest byte first: 76 00 00 00 (hex) gives 118. The caller must
// make sure the bytes are there.
std::uint32_t Field(std::span<const std::uint8_t> bytes, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int i = length - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

}  // namespace

BmpHeader ReadBmpHeader(std::span<const std::uint8_t> bytes) {
  BmpHeader header;
  // Set before the length check, so a short file starting with "BM" is judged CutShort, not
  // NotABmp.
  header.signature = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  if (bytes.size() < kBmpFieldsLength) return header;
  header.dataOffset = Field(bytes, 10, 4);
  header.infoSize = Field(bytes, 14, 4);
  header.width = static_cast<std::int32_t>(Field(bytes, 18, 4));
  header.height = static_cast<std::int32_t>(Field(bytes, 22, 4));
  header.planes = static_cast<std::uint16_t>(Field(bytes, 26, 2));
  header.bitCount = static_cast<std::uint16_t>(Field(bytes, 28, 2));
  header.compression = Field(bytes, 30, 4);
  header.complete = true;
  return header;
}

std::uint64_t FourBitPixelBytes(int width, int height) {
  // Rounds up to whole 32-bit words: 96 pixels are 384 bits, so 48 bytes a row and 4800 for 100
  // rows.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * kFourBits + 31) / 32 * 4;
  return rowBytes * static_cast<std::uint64_t>(height);
}

BmpVerdict JudgeFaceBmp(const BmpHeader& header, std::uint64_t fileLength, int width, int height) {
  if (!header.signature) return BmpVerdict::NotABmp;
  if (!header.complete) return BmpVerdict::CutShort;
  if (header.infoSize < kBmpInfoHeaderMinimum) return BmpVerdict::UnknownHeader;
  // Added in 64 bits, because a huge infoSize would wrap round in 32.
  const std::uint64_t headersEnd = kBmpFileHeaderLength + std::uint64_t{header.infoSize};
  if (fileLength < headersEnd) return BmpVerdict::CutShort;
  // Rows stored top first have height -100, so they are refused here too.
  if (header.width != width || header.height != height) return BmpVerdict::WrongSize;
  if (header.planes != 1 || header.dataOffset < headersEnd) return BmpVerdict::DamagedHeader;
  if (header.bitCount != kFourBits) return BmpVerdict::NotSixteenColours;
  if (header.compression != kUncompressed) return BmpVerdict::Compressed;
  if (fileLength < std::uint64_t{header.dataOffset} + FourBitPixelBytes(width, height)) return BmpVerdict::CutShort;
  return BmpVerdict::Convertible;
}

}  // namespace pelk::pictures

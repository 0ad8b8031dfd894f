/*
 * Reads and writes 16-bit words low byte first, and takes an image's size from its first two.
 */
#include "image/image_size.h"

namespace pelk {

// Offset + 1 must lie within the bytes; nothing here checks it.
std::uint16_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// 350, or 0x015E, is stored as 5E 01.
void PutWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

ImageSize ReadImageSize(std::span<const std::uint8_t> data) {
  if (data.size() < kImageSizeFieldsLength) return {};
  return {ReadWord(data, 0), ReadWord(data, 2)};
}

}  // namespace pelk

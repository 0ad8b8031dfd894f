// The size fields of a planar screen image: word W, word H, then H x 4 plane rows of
// (W + 7) / 8 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pelk {

constexpr std::size_t kImageSizeFieldsLength = 4;  // the width and height words
constexpr int kImagePlanes = 4;

struct ImageSize {
  int width = 0;
  int height = 0;
  std::size_t BytesPerPlaneRow() const { return (static_cast<std::size_t>(width) + 7) / 8; }
  // 4 + H x 4 x B: the bytes the image takes, its size fields included.
  std::size_t ImageBytes() const {
    return kImageSizeFieldsLength + static_cast<std::size_t>(height) * kImagePlanes * BytesPerPlaneRow();
  }
};

// The width and height words at the start of the data (0 x 0 when fewer than 4 bytes).
ImageSize ReadImageSize(std::span<const std::uint8_t> data);
std::uint16_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value);

}  // namespace pelk

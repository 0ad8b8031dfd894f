// LoadImageFile: the header, then the data into the buffer. A picture can come from anyone
// (faces are dropped into a folder), so its length and size fields are checked against the
// buffer and against what the file holds before anything is drawn from it.
#include <array>
#include <span>
#include <string>

#include "image/image_size.h"
#include "image/screen_image_file.h"

namespace pelk {

namespace {

// A refused picture leaves nothing loaded (the bytes read stay in the buffer), so that it
// cannot be drawn.
[[noreturn]] void RefusePicture(ImageBuffer& buffer, std::string_view path, const std::string& why) {
  buffer.loaded = 0;
  throw pc::DosError(pc::ErrorCode::BadFileMode, std::string(path) + ": " + why);
}

}  // namespace

void LoadImageFile(pc::Machine& machine, std::string_view path, ImageBuffer& buffer) {
  pc::BinaryFile file(machine.files, path, pc::BinaryFile::Mode::Read);
  buffer.loaded = 0;
  std::array<std::uint8_t, kImageHeaderLength> header{};
  if (file.Read(0, header) != header.size() || header[0] != kImageMarker) {
    RefusePicture(buffer, path, "not a picture file");
  }
  const std::size_t length = ReadWord(header, 5);
  if (length > buffer.bytes.size()) RefusePicture(buffer, path, "picture too large");
  buffer.loaded = file.Read(kImageHeaderLength, std::span(buffer.bytes.data(), length));
  file.Close();
  if (buffer.loaded != length) RefusePicture(buffer, path, "picture cut short");
  const ImageSize size = ReadImageSize(std::span(buffer.bytes.data(), length));
  if (size.width == 0 || size.height == 0) RefusePicture(buffer, path, "picture of no size");
  if (size.ImageBytes() > length) RefusePicture(buffer, path, "picture data cut short");
}

}  // namespace pelk

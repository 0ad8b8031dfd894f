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

[[noreturn]] void RefusePicture(std::string_view path, const std::string& why) {
  throw pc::DosError(pc::ErrorCode::BadFileMode, std::string(path) + ": " + why);
}

}  // namespace

void LoadImageFile(pc::Machine& machine, std::string_view path, ImageBuffer& buffer) {
  pc::BinaryFile file(machine.files, path, pc::BinaryFile::Mode::Read);
  // A refused picture leaves nothing loaded (the bytes read stay in the buffer), so that it
  // cannot be drawn: the length counts only once every check is passed.
  buffer.loaded = 0;
  std::array<std::uint8_t, kImageHeaderLength> header{};
  if (file.Read(0, header) != header.size() || header[0] != kImageMarker) {
    RefusePicture(path, "not a picture file");
  }
  const std::size_t length = ReadWord(header, 5);
  if (length > buffer.bytes.size()) RefusePicture(path, "picture too large");
  const std::size_t got = file.Read(kImageHeaderLength, std::span(buffer.bytes.data(), length));
  file.Close();
  if (got != length) RefusePicture(path, "picture cut short");
  const ImageSize size = ReadImageSize(std::span(buffer.bytes.data(), length));
  if (size.width == 0 || size.height == 0) RefusePicture(path, "picture of no size");
  if (size.ImageBytes() > length) RefusePicture(path, "picture data cut short");
  buffer.loaded = length;
}

}  // namespace pelk

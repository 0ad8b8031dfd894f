// SaveImageFile: the 7-byte header and the first L bytes of the buffer.
#include <array>
#include <span>

#include "image/image_size.h"
#include "image/screen_image_file.h"

namespace pelk {

namespace {
// The segment word of the header: no reader uses it; the EGA's graphics segment.
constexpr std::uint16_t kSegmentWord = 0xA000;
}  // namespace

void SaveImageFile(pc::Machine& machine, std::string_view path, const ImageBuffer& buffer,
                   std::uint16_t length, std::uint16_t offsetWord) {
  if (length > buffer.bytes.size()) {
    throw pc::DosError(pc::ErrorCode::IllegalFunctionCall, "data length above the buffer");
  }
  std::array<std::uint8_t, kImageHeaderLength> header{kImageMarker};
  PutWord(header, 1, kSegmentWord);
  PutWord(header, 3, offsetWord);
  PutWord(header, 5, length);
  pc::BinaryFile file(machine.files, path, pc::BinaryFile::Mode::Create);
  file.Write(0, header);
  file.Write(kImageHeaderLength, std::span(buffer.bytes.data(), length));
  file.Close();
}

}  // namespace pelk

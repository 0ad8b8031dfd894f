// DrawImage: the image at the start of the buffer onto the screen, replacing pixels.
#include "image/screen_image_file.h"

#include <algorithm>
#include <span>

namespace pelk {

void DrawImage(pc::Machine& machine, const ImageBuffer& buffer, int x, int y) {
  // Only what the last load put into the buffer counts: the screen draws nothing when the
  // rectangle would leave it or the image is not whole in those bytes.
  const std::size_t loaded = std::min(buffer.loaded, buffer.bytes.size());
  if (!machine.screen.DrawImage(std::span(buffer.bytes.data(), loaded), x, y)) {
    throw pc::DosError(pc::ErrorCode::IllegalFunctionCall, "image off the screen");
  }
}

}  // namespace pelk

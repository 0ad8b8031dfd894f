// DrawImage: the image at the start of the buffer onto the screen, replacing pixels.
#include "image/screen_image_file.h"

namespace pelk {

void DrawImage(pc::Machine& machine, const ImageBuffer& buffer, int x, int y) {
  // The screen draws nothing when the rectangle would leave it or the image is not whole.
  if (!machine.screen.DrawImage(buffer.bytes, x, y)) {
    throw pc::DosError(pc::ErrorCode::IllegalFunctionCall, "image off the screen");
  }
}

}  // namespace pelk

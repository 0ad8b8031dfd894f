// CaptureImage: a screen rectangle into the buffer, through the screen's own capture.
#include <algorithm>
#include <string>

#include "image/screen_image_file.h"

namespace pelk {

// The buffer is written after both checks have passed, so a refused capture leaves its bytes and
// its loaded count as they were.
void CaptureImage(pc::Machine& machine, int x1, int y1, int x2, int y2, ImageBuffer& buffer) {
  const std::vector<std::uint8_t> image = machine.screen.CaptureImage(x1, y1, x2, y2);
  if (image.empty()) {
    throw pc::DosError(pc::ErrorCode::IllegalFunctionCall, "capture off the screen");
  }
  if (image.size() > buffer.bytes.size()) {
    throw pc::DosError(pc::ErrorCode::IllegalFunctionCall,
                       "image of " + std::to_string(image.size()) + " bytes for a buffer of " +
                           std::to_string(buffer.bytes.size()));
  }
  std::copy(image.begin(), image.end(), buffer.bytes.begin());
  // The buffer keeps its size and any older bytes past the image, so this count marks where the
  // image ends.
  buffer.loaded = image.size();
}

}  // namespace pelk

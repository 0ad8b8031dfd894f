/*
 * Copies a face-sized screen rectangle into a buffer and writes it out as a face file.
 */
#include "pictures/face_file.h"

#include "image/screen_image_file.h"

namespace pelk::pictures {

void SaveFaceFile(pc::Machine& machine, std::string_view path, int left, int top) {
  ImageBuffer buffer;  // zero behind the image
  // The corners are inclusive: left 10 gives right 106.
  CaptureImage(machine, left, top, left + kFaceImageWidth - 1, top + kFaceImageHeight - 1, buffer);
  SaveImageFile(machine, path, buffer, kFaceDataLength, kFaceOffsetWord);
}

}  // namespace pelk::pictures

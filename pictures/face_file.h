// The face picture (.FCE): a picture file of 97x101 pixels holding a 96x100 face, with a
// colour-0 column and row at its right and bottom, and 15,000 data bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/machine.h"

namespace pelk::pictures {

constexpr int kFaceWidth = 96, kFaceHeight = 100;
constexpr int kFaceImageWidth = kFaceWidth + 1, kFaceImageHeight = kFaceHeight + 1;
constexpr std::uint16_t kFaceDataLength = 15000;
constexpr std::uint16_t kFaceOffsetWord = 124;

constexpr std::string_view kDefaultFaceFile = "NPH.FCE";  // shown for a face that is missing
constexpr std::string_view kHiddenFaceFile = "NPY.FCE";   // never shown by the gallery

// Saves the 97x101 screen rectangle whose top-left pixel is (left, top) as a face file.
void SaveFaceFile(pc::Machine& machine, std::string_view path, int left, int top);

}  // namespace pelk::pictures

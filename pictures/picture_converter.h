// PICTRANS: converts a 96x100 16-colour .BMP picture into a face picture (.FCE) beside it,
// drawing it into a frame on the screen while a progress bar grows.
#pragma once

#include <array>
#include <string_view>

#include "pc/machine.h"

namespace pelk::pictures {

// The screen colour of each .BMP colour index of the standard Windows 16-colour palette.
constexpr std::array<int, 16> kBmpColourMap{0, 4, 2, 6, 1, 5, 3, 8, 7, 12, 10, 14, 9, 13, 11, 15};

// The whole program: commandLine is the picture's name without extension, as typed.
void RunPictureConverter(pc::Machine& machine, std::string_view commandLine);

}  // namespace pelk::pictures

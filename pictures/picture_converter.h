// PICTRANS: converts a 96x100 16-colour .BMP picture into a face picture (.FCE) beside it,
// drawing it into a frame on the screen while a progress bar grows. A picture that is not
// there, or that it cannot read, is refused with a message and nothing is written.
#pragma once

#include <array>
#include <string_view>

#include "pc/machine.h"

namespace pelk::pictures {

// The screen colour of each .BMP colour index of the standard Windows 16-colour palette.
constexpr std::array<int, 16> kBmpColourMap{0, 4, 2, 6, 1, 5, 3, 8, 7, 12, 10, 14, 9, 13, 11, 15};

// The whole program: commandLine is the picture's name without extension, as typed.
// Returns the exit status: 0 when the picture was converted or no name was given, 1 when
// the picture was refused (not found, not a picture it can convert, cut short).
int RunPictureConverter(pc::Machine& machine, std::string_view commandLine);

}  // namespace pelk::pictures

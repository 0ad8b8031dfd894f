// Pictures and text dumps of the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/screen.h"

namespace pc {

// The RGB bytes of count pixels in the EGA colours, three to a pixel. It allocates nothing,
// so that a signal handler may use it.
void EgaRgb(const std::uint8_t* pixels, std::size_t count, std::uint8_t* rgb);
// Writes a page as a 640x350 RGB PNG. Throws DosError(DeviceIoError) when it cannot.
void WritePng(const Screen& screen, int page, const std::string& hostPath);
// The 25 rows of the visual page (the shadow in graphics mode) as UTF-8, trailing blanks
// removed, each row ended by "\n".
std::string TextDump(const Screen& screen);

}  // namespace pc

// The code page 437 to Unicode map, shared by the font generator and the font.
#pragma once

#include <array>

namespace pc {

// Unicode of each code page 437 byte. Codes 1..31 and 127 are the symbols the PC showed for
// them (smileys, card suits, arrows, the house); code 0 is a blank (U+0020), as the PC
// showed it.
extern const std::array<char32_t, 256> kCp437Unicode;

}  // namespace pc

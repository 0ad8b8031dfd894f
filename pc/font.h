// The 8x14 glyphs of the code page 437 characters, compiled in at build time from the
// console font, and the code page 437 to Unicode map.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// 14 rows, top first; bit 7 is the leftmost pixel.
const std::array<std::uint8_t, 14>& Glyph(std::uint8_t cp437);
// Unicode of a code page 437 byte; 1..31 and 127 are their symbols (smileys, arrows, ...),
// 0 is a blank.
char32_t Cp437ToUnicode(std::uint8_t cp437);
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace pc

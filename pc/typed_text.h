// Typed text (UTF-8, as windows and terminals deliver it) turned into the code page 437
// characters a PC keyboard would have given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc {

// The code page 437 byte of a Unicode character: ASCII 32..126 as itself, other characters
// through the code page's upper half; 0 when the code page has no such character.
unsigned char UnicodeToCp437(char32_t u);

// Decodes the UTF-8 character at the front of utf8: the bytes it takes, or 0 when they are
// not one whole, well-formed character.
std::size_t DecodeCharacter(std::string_view utf8, char32_t& character);

// Splits complete UTF-8 characters off the front of bytes and returns one key per character
// the code page holds (others are dropped). Returns the number of bytes used; an incomplete
// character at the end is left for more bytes to complete, a malformed byte is skipped.
std::size_t TypedTextToKeys(std::string_view utf8, std::vector<std::string>& keys);

}  // namespace pc

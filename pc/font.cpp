/*
 * Looks up glyphs and Unicode characters by code page 437 byte, and builds UTF-8 text by encoding
 * each mapped character in turn.
 */
#include "pc/font.h"

#include "pc/fontgen/cp437_unicode.h"

namespace pc {

namespace {

// 256 glyphs of 14 rows, written by pelk_fontgen from the console font at build time.
const std::array<std::array<std::uint8_t, 14>, 256> kGlyphs = {{
#include "font_data.inc"
}};

// Encodes up to U+FFFF in one to three bytes; U+2588 becomes E2 96 88.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | ch >> 6);
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | ch >> 12);
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace

const std::array<std::uint8_t, 14>& Glyph(std::uint8_t cp437) { return kGlyphs[cp437]; }

char32_t Cp437ToUnicode(std::uint8_t cp437) { return kCp437Unicode[cp437]; }

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  // unsigned char keeps bytes from 128 up from becoming negative indexes.
  for (unsigned char c : cp437) AppendUtf8(out, kCp437Unicode[c]);
  return out;
}

}  // namespace pc

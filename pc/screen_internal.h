// Checks and the packing of text cells shared by the parts of the screen (screen*.cpp); not
// for other users.
#pragma once

#include <cstdint>

#include "pc/error.h"
#include "pc/screen.h"

namespace pc::screen_internal {

// A bad page, colour or position is an illegal function call, as on the PC.
inline void Require(bool ok, const char* what) {
  if (!ok) throw DosError(ErrorCode::IllegalFunctionCall, what);
}
inline void RequirePage(int page) { Require(page >= 0 && page < kPageCount, "no such page"); }
inline void RequireColour(int colour) { Require(colour >= 0 && colour <= 15, "colour out of range"); }
// The drawing verbs work in the graphics mode only, as on the PC.
inline void RequireGraphics(ScreenMode mode) {
  Require(mode == ScreenMode::Graphics640x350, "graphics in text mode");
}
inline bool OnScreen(int x, int y) {
  return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
}
// A cell's colours and flags in one word: the foreground in bits 0..3, the background in
// bits 4..7, then blink and known. Two cells look the same when their characters and their
// words are equal; a cell that graphics drew over differs from every cell written.
constexpr std::uint16_t kBlinkBit = 1 << 8, kKnownBit = 1 << 9;
inline std::uint16_t AttributeOf(const Cell& cell) {
  return static_cast<std::uint16_t>((cell.fg & 15) | (cell.bg & 15) << 4 |
                                    (cell.blink ? kBlinkBit : 0) | (cell.known ? kKnownBit : 0));
}
inline Cell CellOf(std::uint8_t ch, std::uint16_t attribute) {
  return Cell{ch, static_cast<std::uint8_t>(attribute & 15),
              static_cast<std::uint8_t>(attribute >> 4 & 15), (attribute & kBlinkBit) != 0,
              (attribute & kKnownBit) != 0};
}

}  // namespace pc::screen_internal

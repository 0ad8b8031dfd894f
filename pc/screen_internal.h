// Checks shared by the parts of the screen (screen*.cpp); not for other users.
#pragma once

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
// Whether writing cell where shadow stands changes the cell: always where graphics drew
// over it (its shadow no longer known).
inline bool CellChanges(const Cell& shadow, const Cell& cell) {
  return !shadow.known || shadow.ch != cell.ch || shadow.fg != cell.fg || shadow.bg != cell.bg ||
         shadow.blink != cell.blink;
}

}  // namespace pc::screen_internal

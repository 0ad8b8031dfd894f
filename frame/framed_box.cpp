/*
 * Paints a window from back to front: a black block that wipes what was there, the optional fill,
 * the two outlines and then the text. Each step covers part of the one before, so the order
 * matters.
 */
#include "frame/framed_box.h"

namespace pelk {
namespace {

// With left = 100 the black starts at 97, the outer outline is at 98, 99 stays black and the inner
// outline is at 100.
constexpr int kMargin = 3;    // black edge round the box
constexpr int kOuterGap = 2;  // the outer outline stands this far outside the box
constexpr int kTextColour = 15;

void WriteLine(pc::Screen& screen, std::string_view text, int row, int column) {
  if (text.empty() || row == 0 || column == 0) return;
  screen.Locate(row, column);
  screen.Print(text, /*newline=*/true);
}

}  // namespace

void DrawFramedBox(PelkMainState& state, int top, int left, int bottom, int right, int frameColour,
                   std::string_view title, std::string_view footer, int titleRow, int titleColumn,
                   int footerRow, int footerColumn, int fillFlag, int fillColour) {
  pc::Screen& screen = state.Pc.screen;
  screen.FilledBox(left - kMargin, top - kMargin, right + kMargin, bottom + kMargin, 0);
  // With another flag value the inside stays black from the block above.
  if (fillFlag == kFillBox) screen.FilledBox(left, top, right, bottom, fillColour);
  screen.Box(left, top, right, bottom, frameColour);
  screen.Box(left - kOuterGap, top - kOuterGap, right + kOuterGap, bottom + kOuterGap, frameColour);
  screen.SetColour(kTextColour, 0);
  WriteLine(screen, title, titleRow, titleColumn);
  WriteLine(screen, footer, footerRow, footerColumn);
}

}  // namespace pelk

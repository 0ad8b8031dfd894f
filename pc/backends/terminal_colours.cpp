/*
 * Converts between EGA colours, ANSI colours and curses pair numbers by arithmetic alone.
 * PairColours must stay the exact inverse of ColourOfCell, as pairs are defined with one and
 * chosen with the other.
 */
#include "pc/backends/terminal_colours.h"

namespace pc {

namespace {

constexpr int kEgaToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kBright = 8;
constexpr int kBlinking = 16;
constexpr int kLightGrey = 7;  // the default foreground: pair 0

}  // namespace

int AnsiColour(int ega) { return kEgaToAnsi[ega & 7] + (ega & kBright); }

// EGA 14 on 1 is ANSI 11 on 4: pair ((11 ^ 7) << 4) | 4 = 196, or with 8 colours pair 36 and bold.
// A bright background loses its brightness there.
TerminalColour ColourOfCell(int foreground, int background, bool sixteenColours) {
  int fg = AnsiColour(foreground & 15);
  int bg = AnsiColour(background & 15);
  if (sixteenColours) return {((fg ^ kLightGrey) << 4) | bg, false};
  return {(((fg & 7) ^ kLightGrey) << 3) | (bg & 7), (fg & kBright) != 0};
}

void PairColours(int pair, bool sixteenColours, int& foreground, int& background) {
  if (sixteenColours) {
    foreground = (pair >> 4) ^ kLightGrey;
    background = pair & 15;
  } else {
    foreground = (pair >> 3) ^ kLightGrey;
    background = pair & 7;
  }
}

// The leading 0 clears earlier attributes, so no blink or colour carries over: 30 on 1 gives
// 0;5;93;44.
std::string SgrOf(int foreground, int background) {
  std::string sgr = "\x1b[0";
  if (foreground & kBlinking) sgr += ";5";
  int fg = AnsiColour(foreground & 15);
  sgr += ";" + std::to_string(fg < kBright ? 30 + fg : 90 + fg - kBright);
  if ((background & 15) != 0) {
    int bg = AnsiColour(background & 15);
    sgr += ";" + std::to_string(bg < kBright ? 40 + bg : 100 + bg - kBright);
  }
  return sgr + "m";
}

}  // namespace pc

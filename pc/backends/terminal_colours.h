// The 16 EGA colours on a terminal: as curses colour pairs (16 colours, or 8 with bold for
// the bright ones) and as ANSI SGR sequences for plain output.
#pragma once

#include <string>

namespace pc {

// The ANSI colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue, ... 8-15 bright) of an
// EGA colour (0 black, 1 blue, 2 green, 3 cyan, 4 red, ...).
int AnsiColour(int ega);

// How a cell's colours are shown: the colour pair and whether it needs bold for a bright
// foreground. Pair numbers run from 0 (7 on 0, the curses default pair) to 255 with 16
// colours, to 63 with 8.
struct TerminalColour {
  int pair = 0;
  bool bold = false;
};
TerminalColour ColourOfCell(int foreground, int background, bool sixteenColours);
// The foreground and background (ANSI numbers) of a pair, as ColourOfCell numbers them.
void PairColours(int pair, bool sixteenColours, int& foreground, int& background);

// The SGR sequence that selects an EGA foreground (16..31 blinking) and background; the
// background is left as it is when it is 0.
std::string SgrOf(int foreground, int background);

}  // namespace pc

/*
 * Checks how screen colours become curses pairs with a bold flag, and how PrintedLine turns text
 * into UTF-8 with optional colour sequences.
 */
#include <gtest/gtest.h>

#include "pc/backends/line_backend.h"
#include "pc/backends/terminal_colours.h"

namespace pc {
namespace {

TEST(TerminalColoursTest, EveryCombinationHasItsOwnPair) {
  for (bool sixteen : {true, false}) {
    const int colours = sixteen ? 16 : 8;
    std::vector<bool> used(colours * colours, false);
    for (int fg = 0; fg < colours; ++fg) {
      for (int bg = 0; bg < colours; ++bg) {
        TerminalColour c = ColourOfCell(fg, bg, sixteen);
        ASSERT_LT(c.pair, colours * colours);
        EXPECT_FALSE(used[c.pair]) << fg << " on " << bg;
        used[c.pair] = true;
        int pairFg = -1, pairBg = -1;
        PairColours(c.pair, sixteen, pairFg, pairBg);
        // PairColours must undo ColourOfCell, apart from the change from screen to ANSI colour
        // numbers.
        EXPECT_EQ(pairFg, AnsiColour(fg));
        EXPECT_EQ(pairBg, AnsiColour(bg));
      }
    }
  }
  EXPECT_EQ(ColourOfCell(7, 0, true).pair, 0);  // the default pair of curses
  EXPECT_EQ(ColourOfCell(7, 0, false).pair, 0);
}

TEST(TerminalColoursTest, BrightColoursNeedBoldWithEightColours) {
  // Colour 14 is 6 + 8: with eight colours the pair holds only 6, which is ANSI 3, and bold
  // supplies the brightness.
  TerminalColour yellow = ColourOfCell(14, 4, false);
  EXPECT_TRUE(yellow.bold);
  int fg = 0, bg = 0;
  PairColours(yellow.pair, false, fg, bg);
  EXPECT_EQ(fg, 3);  // ANSI yellow
  EXPECT_EQ(bg, 1);  // ANSI red
  EXPECT_FALSE(ColourOfCell(14, 4, true).bold);
}

TEST(LineOutputTest, ColoursOnlyOnATerminal) {
  EXPECT_EQ(PrintedLine("*** Bad", 4, 0, true, false), "*** Bad\n");
  EXPECT_EQ(PrintedLine("*** Bad", 4, 0, true, true), "\x1b[0;31m*** Bad\x1b[0m\n");
  EXPECT_EQ(PrintedLine("OK", 15, 0, false, true), "\x1b[0;97mOK\x1b[0m");
  // 14 + 16 gives 5 for blinking and 93 for bright yellow; background 1 gives 44. A black
  // background gets no code, as above.
  EXPECT_EQ(PrintedLine("x", 14 + 16, 1, false, true), "\x1b[0;5;93;44mx\x1b[0m");
  // Empty text gets no colour sequences, even on a terminal.
  EXPECT_EQ(PrintedLine("", 7, 0, true, true), "\n");
  EXPECT_EQ(PrintedLine("\xDA\xC4\xBF", 7, 0, false, false), "\u250C\u2500\u2510");
}

}  // namespace
}  // namespace pc

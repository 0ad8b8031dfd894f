// The screen frame every screen of the configuration program shares: the backdrop picture,
// its clean copy on video page 1, and the ring.
#pragma once

#include <array>
#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

constexpr int kCleanBackdropPage = 1;  // never shown; holds the backdrop as drawn at start-up
constexpr int kRingColour = 14;        // yellow, on every screen
constexpr int kLeavingRingColour = 9;  // light blue, when the program ends

// The backdrop picture comes as four strips, full width, that tile the screen from the top.
struct BackdropStrip {
  std::string_view path;
  int top, height;
};
constexpr std::array<BackdropStrip, 4> kBackdropStrips = {{{"\\PELK\\TEMPSCR.001", 0, 91},
                                                           {"\\PELK\\TEMPSCR.002", 91, 90},
                                                           {"\\PELK\\TEMPSCR.003", 181, 90},
                                                           {"\\PELK\\TEMPSCR.004", 271, 79}}};

// Draws the four backdrop strips \PELK\TEMPSCR.001 to .004 onto page 0. A strip that is
// missing, damaged or reaching off the screen fails with its error.
void RestoreBackdrop(PelkMainState& state);
// Copies the clean backdrop of page 1 over page 0.
void ClearToBackdrop(PelkMainState& state);
// Draws the ring of two ellipses at the RingPosition in the colour given, onto page 0.
void DrawRing(PelkMainState& state, int colour);

}  // namespace pelk

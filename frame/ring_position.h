// The command line of the configuration program: "y,x", the position of the ring.
#pragma once

#include <optional>
#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

// Reads the ring position from a command line as typed (it is upper-cased and its leading
// blanks dropped first): y from the text before the first comma, x from at most three
// characters after it. Nothing when the command line is empty or holds no comma.
std::optional<RingPositionState> ParseRingPosition(std::string_view commandLine);

// A decimal number read from text the way the PC's number reader does: blanks skipped, an
// optional sign, digits and an optional fraction, stopping at the first character that
// cannot belong to the number; 0 when the text holds none.
double ReadDecimalNumber(std::string_view text);
// Rounds to the nearest integer, halves to the even one, kept within 16 bits (NaN gives 0).
int RoundToInteger(double value);

}  // namespace pelk

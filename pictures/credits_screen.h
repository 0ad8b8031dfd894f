// CREDROLL: the credits over the backdrop and the ring: the two credit pictures side by
// side in a framed panel, their order chosen at random, until Enter or Esc.
#pragma once

#include <array>
#include <string_view>

#include "pc/machine.h"

namespace pelk::pictures {

constexpr std::string_view kDesignPicture = "GRAFIX.001";       // goes with "Design By"
constexpr std::string_view kProgrammingPicture = "GRAFIX.002";  // goes with "Programming By"

// Where the pictures and their captions go.
struct CreditLayout {
  int designX, programmingX;  // picture left edges; both pictures' top is at y 89
  int designColumn, programmingColumn;
  std::string_view designCaption;
};
constexpr int kCreditPictureTop = 89;
constexpr int kCreditCaptionRow = 6;
inline constexpr CreditLayout kDesignLeft{155, 318, 25, 43, "Design By"};
inline constexpr CreditLayout kDesignRight{318, 155, 45, 24, " Design By"};

// The layout a draw from 0 to 10 gives: above 5 the design picture goes left.
const CreditLayout& LayoutForDraw(int draw);
// Seeds the generator with the time of day (seconds since midnight) and draws a number
// from 0 to 10.
int DrawCreditChoice(pc::Random& random, double secondsSinceMidnight);

// The whole program: commandLine is the ring position "y,x".
void CreditsMain(pc::Machine& machine, std::string_view commandLine);

}  // namespace pelk::pictures

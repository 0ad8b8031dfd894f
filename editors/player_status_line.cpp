/*
 * Draws a framed line near the foot of the screen with the player's name and total. The lookup
 * runs first because the total printed later comes from it, and the name is padded so that the
 * label behind it starts in a fixed column.
 */
#include "config/player_total.h"
#include "editors/editors.h"
#include "editors/screen_text.h"

namespace pelk {
namespace {

constexpr int kRow = 24, kColumn = 20;
constexpr int kLabelColour = 11, kValueColour = 14, kFrameColour = 9;
constexpr int kNameWidth = 25;
constexpr int kTotalCap = 9999;

}  // namespace

void ShowPlayerStatusLine(PelkMainState& state) {
  LookupPlayerTotal(state);
  std::string name = ProperName(state.SettingValue);
  if (static_cast<int>(name.size()) < kNameWidth) name.resize(kNameWidth, ' ');
  pc::Screen& screen = state.Pc.screen;
  PrintAt(state, kRow, kColumn, kLabelColour, "Player ");
  screen.SetColour(kValueColour, 0);
  screen.Print(name);
  screen.SetColour(kLabelColour, 0);
  screen.Print(" Tot ");
  // The cap is written back to the state: 12345 is shown as 9999 and stays 9999. Negative totals
  // pass unchanged.
  if (state.PlayerTotal > kTotalCap) state.PlayerTotal = kTotalCap;
  screen.SetColour(kValueColour, 0);
  screen.Print(RightAligned(state.PlayerTotal, 4), /*newline=*/true);
  screen.Box(146, 318, 484, 340, kFrameColour);
  screen.Line(411, 318, 411, 340, kFrameColour);
}

}  // namespace pelk

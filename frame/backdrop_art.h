// The backdrop picture supplied with the package: a moonlit night sky over rolling hills,
// saved as the four strips \PELK\TEMPSCR.001 to .004 that the programs draw at rows 0, 91,
// 181 and 271. The picture holds no pixel of colour 1 (blue), the colour at which the
// menu's clearing fill stops.
#pragma once

#include "pc/machine.h"

namespace pelk {

// Switches the screen to graphics, draws the picture on page 0 and saves the four strips
// into \PELK\ on the current drive (replacing them when they exist).
void WriteBackdropStrips(pc::Machine& machine);

// Draws the picture on the active page (the screen must be in graphics mode).
void DrawBackdropPicture(pc::Screen& screen);

}  // namespace pelk

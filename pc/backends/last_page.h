// The page a program leaves when it ends on a failure: on a PC its text stayed on the screen,
// here it is written out once the program's own screen is gone.
#pragma once

#include "pc/screen.h"

namespace pc {

// Writes the rows of the visual text page to standard output as UTF-8, trailing blanks and
// the empty rows below the last text left out; writes nothing for an empty page.
void WriteLastPage(const Screen& screen);

}  // namespace pc

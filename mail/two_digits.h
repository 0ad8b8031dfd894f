// Dates and times in the mail handler's texts: two digits a part.
#pragma once

#include <string>

namespace pelk {

// The last two digits of n, with a leading zero ("07", "26" for 2026).
std::string TwoDigits(int n);
// The same two digits written at out.
void PutTwoDigits(char* out, int n);

}  // namespace pelk

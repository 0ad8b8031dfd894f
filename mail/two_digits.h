// Dates and times in the mail handler's texts: two digits a part.
#pragma once

namespace pelk {

// The last two digits of n, with a leading zero ("07", "26" for 2026), written at out.
inline void PutTwoDigits(char* out, int n) {
  const int value = ((n % 100) + 100) % 100;
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
}

}  // namespace pelk

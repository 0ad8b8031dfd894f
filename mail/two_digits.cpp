/*
 * Folds any number into 0 to 99: -1 gives "99".
 */
#include "mail/two_digits.h"

#include <cstdio>

namespace pelk {

std::string TwoDigits(int n) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", ((n % 100) + 100) % 100);
  return buffer;
}

}  // namespace pelk

/*
 * Gives PutTwoDigits a two-character string to fill: 7 becomes "07".
 */
#include "mail/two_digits.h"

namespace pelk {

std::string TwoDigits(int n) {
  std::string digits(2, '0');
  PutTwoDigits(digits.data(), n);
  return digits;
}

}  // namespace pelk

#include "mail/two_digits.h"

namespace pelk {

void PutTwoDigits(char* out, int n) {
  const int value = ((n % 100) + 100) % 100;
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
}

std::string TwoDigits(int n) {
  std::string digits(2, '0');
  PutTwoDigits(digits.data(), n);
  return digits;
}

}  // namespace pelk

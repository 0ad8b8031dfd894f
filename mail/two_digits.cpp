#include "mail/two_digits.h"

namespace pelk {

std::string TwoDigits(int n) {
  const int value = ((n % 100) + 100) % 100;
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace pelk

#include "mail/record_count.h"

#include <cmath>

namespace pelk {

std::int64_t RoundedRecordCount(std::uint64_t fileLength, int recordLength) {
  const std::uint64_t length = static_cast<std::uint64_t>(recordLength);
  const std::uint64_t whole = fileLength / length;
  const std::uint64_t rest2 = (fileLength % length) * 2;
  const bool up = rest2 > length || (rest2 == length && whole % 2 == 1);
  return static_cast<std::int64_t>(whole + (up ? 1 : 0));
}

// The default rounding mode, which nothing here changes, rounds halves to even.
double RoundHalfToEven(double value) { return std::nearbyint(value); }

}  // namespace pelk

// Record counts of random-access files: length / record length, rounded to the nearest
// whole number, an exact half going to the even one.
#pragma once

#include <cstdint>

namespace pelk {

std::int64_t RoundedRecordCount(std::uint64_t fileLength, int recordLength);

// A real number rounded to a whole one the same way: an exact half goes to the even number.
double RoundHalfToEven(double value);

}  // namespace pelk

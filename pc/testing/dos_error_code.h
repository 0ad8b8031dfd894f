// The DOS error a step of a test ends in, for tests that expect one.
#pragma once

#include <optional>

#include "pc/error.h"

namespace pc::testing {

// The code of the DosError the use throws; none when it throws none.
template <typename Use>
std::optional<ErrorCode> CodeOf(Use use) {
  try {
    use();
  } catch (const DosError& error) {
    return error.Code();
  }
  return std::nullopt;
}

}  // namespace pc::testing

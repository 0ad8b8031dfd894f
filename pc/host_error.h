// Host failures (errno) as the DOS errors a program sees.
#pragma once

#include <string>

#include "pc/error.h"

namespace pc {

ErrorCode ErrorCodeOfErrno(int error);
[[noreturn]] void ThrowHostError(int error, const std::string& detail);

}  // namespace pc

#include "pc/backend.h"

namespace pc {

// Only the headless backend exists so far.
std::unique_ptr<Backend> MakeBackend(const Settings& settings, ProgramScreen screen,
                                     const std::string& programName, Screen& display) {
  return MakeHeadlessBackend();
}

}  // namespace pc

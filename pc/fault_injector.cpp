#include "pc/fault_injector.h"

namespace pc {

namespace {

FaultInjector* active = nullptr;

}  // namespace

FaultInjector::FaultInjector(std::int64_t failAt, ErrorCode code)
    : failAt_(failAt), code_(code), outer_(active) {
  active = this;
}

FaultInjector::FaultInjector(std::int64_t endAt, const ProgramEnd& end)
    : failAt_(endAt), code_(ErrorCode::DeviceIoError), endsProgram_(true), end_(end),
      outer_(active) {
  active = this;
}

FaultInjector::~FaultInjector() { active = outer_; }

bool FaultInjector::Count(std::string_view dosPath) {
  if (++count_ != failAt_) return false;
  fired_ = true;
  failedPath_ = std::string(dosPath);
  return true;
}

void FaultInjector::Fire() const {
  if (endsProgram_) throw end_;
  throw DosError(code_, failedPath_);
}

// Every injector in force counts the operation; of those whose turn it is, the one set
// last fails it.
void CountFileOperation(std::string_view dosPath) {
  const FaultInjector* firing = nullptr;
  for (FaultInjector* injector = active; injector; injector = injector->outer_) {
    if (injector->Count(dosPath) && !firing) firing = injector;
  }
  if (firing) firing->Fire();
}

}  // namespace pc

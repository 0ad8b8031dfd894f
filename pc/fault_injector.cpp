#include "pc/fault_injector.h"

namespace pc {

namespace {

FaultInjector* active = nullptr;

}  // namespace

FaultInjector::FaultInjector(std::int64_t failAt, ErrorCode code)
    : failAt_(failAt), code_(code), outer_(active) {
  active = this;
}

FaultInjector::~FaultInjector() { active = outer_; }

void FaultInjector::Count(std::string_view dosPath) {
  if (++count_ != failAt_) return;
  fired_ = true;
  failedPath_ = std::string(dosPath);
  throw DosError(code_, failedPath_);
}

void CountFileOperation(std::string_view dosPath) {
  if (active) active->Count(dosPath);
}

}  // namespace pc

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

void FaultInjector::Count(std::string_view dosPath) {
  if (++count_ != failAt_) return;
  fired_ = true;
  failedPath_ = std::string(dosPath);
  if (endsProgram_) throw end_;
  throw DosError(code_, failedPath_);
}

void CountFileOperation(std::string_view dosPath) {
  if (active) active->Count(dosPath);
}

}  // namespace pc

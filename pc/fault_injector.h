// Deterministic file faults for tests: the k-th file operation of the machine's file layer
// (an open, a write, a flush to disk, a deletion, a rename, a new folder) fails with the
// error chosen, as a full disk, a refused permission or a bad name would make it fail. No
// injector is in force unless a test installs one; several may be, each counting every
// operation from its own start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/error.h"

namespace pc {

class FaultInjector {
 public:
  // Operations are counted from 1 while the injector is in force; operation k (0: none)
  // throws DosError(code) naming the path it was about.
  FaultInjector(std::int64_t failAt, ErrorCode code);
  // Operation k ends the program there instead (throws ProgramEnd), as if it were killed:
  // nothing the program would do on a failure is done.
  FaultInjector(std::int64_t endAt, const ProgramEnd& end);
  ~FaultInjector();  // no longer in force
  FaultInjector(const FaultInjector&) = delete;
  FaultInjector& operator=(const FaultInjector&) = delete;

  std::int64_t Operations() const { return count_; }  // counted so far
  bool Fired() const { return fired_; }
  const std::string& FailedPath() const { return failedPath_; }

 private:
  friend void CountFileOperation(std::string_view dosPath);
  // Counts an operation; true when it is the one to fail (Fire then throws).
  bool Count(std::string_view dosPath);
  [[noreturn]] void Fire() const;
  std::int64_t failAt_;
  ErrorCode code_;
  bool endsProgram_ = false;
  ProgramEnd end_{0};
  std::int64_t count_ = 0;
  bool fired_ = false;
  std::string failedPath_;
  FaultInjector* outer_;
};

// Called by the file layer before every file operation it makes.
void CountFileOperation(std::string_view dosPath);

}  // namespace pc

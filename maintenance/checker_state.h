// The state SETSCAN's checks share: the verdict so far, the face directory, and the name and
// outcome of the file probe the packing-list check runs.
#pragma once

#include <string>
#include <string_view>

#include "pc/machine.h"

namespace pelk::maintenance {

constexpr std::string_view kStatusOk = "OK";
constexpr std::string_view kStatusBad = "BAD";
constexpr std::string_view kProbeYes = "Y";
constexpr std::string_view kProbeNo = "N";

struct CheckerState {
  explicit CheckerState(pc::Machine& machine) : machine(machine) {}
  pc::Machine& machine;
  std::string CheckStatus{kStatusOk};  // "OK" until a check fails, then "BAD" for good
  std::string FacePath;                // data of the last face-directory record
  std::string ProbeName;               // the file TestFileExists probes
  std::string ProbeFound{kProbeYes};   // "N" once that probe failed

  void MarkBad() { CheckStatus = kStatusBad; }
};

}  // namespace pelk::maintenance

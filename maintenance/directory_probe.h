// Whether a directory can be entered: the change into it and back, with the current
// directory left as it was found, and the failure sorted into "not found" and the rest.
#pragma once

#include <string>
#include <string_view>

#include "pc/machine.h"

namespace pelk::maintenance {

enum class DirectoryProbe {
  Entered,
  NotFound,       // missing directory or drive, or a name that is no valid path (also empty)
  OtherFailure,   // access denied, a device or disk error
};

struct DirectoryProbeResult {
  DirectoryProbe outcome = DirectoryProbe::Entered;
  std::string error;  // the failure's text ("Permission denied"); empty when entered
};

// Saves the current directory (of the current drive, and of the drive the path names),
// changes into the directory, and changes back whatever happened.
DirectoryProbeResult ProbeDirectory(pc::Machine& machine, std::string_view dosPath);

}  // namespace pelk::maintenance

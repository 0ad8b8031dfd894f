// The one place where each file and folder that pelk-setup supplies is made.
#pragma once

#include <span>
#include <string_view>

#include "pc/machine.h"

namespace pelk {

struct SuppliedFiles {
  std::string_view what;          // for messages
  bool sampleOnly;                // made by pelk-setup --sample only
  void (*make)(pc::Machine&);     // writes them on a fresh drive, in table order
};

// The makers, in the order they run. Each writes on a fresh, empty drive; what it writes
// reaches the user's drive only where nothing is there yet.
std::span<const SuppliedFiles> SuppliedFileMakers();

}  // namespace pelk

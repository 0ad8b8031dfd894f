// The text viewer's main flow: the command line, the usage and refusal screens, the
// chooser, the view of each chosen file and the way out.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "viewer/viewer_state.h"

namespace pelk::viewer {

// Runs the viewer for the command tail; ends by throwing pc::ProgramEnd (status 0 after
// Esc, 1 after a usage, refusal or missing-file screen).
void StartTextViewer(pc::Machine& machine, std::string_view commandTail,
                     const ViewerTuning& tuning = {});
// The length of a regular file, 0 when it is missing or is no regular file; throws
// pc::DosError when the name cannot be looked up (a bad name, folder or drive).
std::uint64_t MeasureFile(pc::FileSystem& files, std::string_view path);
// Views ViewedPath until Esc or another file named in the menu.
void OpenViewedFile(ViewerState& v);
[[noreturn]] void ExitTextViewer(pc::Machine& machine);

}  // namespace pelk::viewer

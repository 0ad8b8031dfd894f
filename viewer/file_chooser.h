// The list of files a wildcard matches, and the chooser in which the user picks one.
#pragma once

#include <string>
#include <string_view>

#include "viewer/viewer_state.h"

namespace pelk::viewer {

// The folder a wildcard lists: its text up to and including the last "\" or "/", or its
// drive ("A:") when it has neither, or nothing.
std::string DirectoryPart(std::string_view wildcard);
// Fills MatchList and MatchCount with the regular files WildcardSpec matches; counting
// stops at 901.
void BuildFileList(ViewerState& v);
// Applies one key of the chooser to ChooserFirst and ChooserCursor; true when they changed.
bool MoveChooser(ViewerState& v, std::string_view key);
// Shows the chooser; the path of the chosen file, or empty after Esc.
std::string ChooseFile(ViewerState& v);

}  // namespace pelk::viewer

// The face picture of a face entry, as the face editor looks for it.
#pragma once

#include <string>
#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

// FaceDir + the file name without trailing blanks + ".FCE".
std::string FaceFilePath(const PelkMainState& state, std::string_view fileName);
// True when the face file of that file name (trailing blanks dropped) exists and is not
// empty. An empty file is deleted, so that the test leaves nothing behind. Only a DOS file
// name counts: one with a path separator, dot, drive, wildcard or blank, or of more than
// eight characters, names no file of the face directory and counts as missing; so does a
// name the file system refuses.
bool FaceFileIsPresent(PelkMainState& state, std::string_view fileName);

}  // namespace pelk

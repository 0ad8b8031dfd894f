// The face picture of a face entry, as the face editor looks for it.
#pragma once

#include <string>
#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

// FaceDir + the file name without trailing blanks + ".FCE".
std::string FaceFilePath(const PelkMainState& state, std::string_view fileName);
// True when the file exists and is not empty. An empty file is deleted, so that the test
// leaves nothing behind; a name the file system refuses, or a wildcard, counts as missing.
bool FaceFileIsPresent(PelkMainState& state, const std::string& path);

}  // namespace pelk

// The checks of the face pictures: the two stock faces and each configured face's file,
// all looked for in the face directory (the current directory when none is set).
#pragma once

#include <string>
#include <string_view>

#include "maintenance/checker_state.h"

namespace pelk::maintenance {

// NPY.FCE, then NPH.FCE, in state.FacePath.
void CheckStockFaces(CheckerState& state);
// One face record's data: is its picture file there? A failure is reported by
// ReportMissingFaceFile.
void CheckFaceFile(CheckerState& state, std::string_view data);
void ReportMissingFaceFile(CheckerState& state, std::string_view data, const std::string& probedName);

}  // namespace pelk::maintenance

/*
 * Puts each picture's file name straight behind the trimmed face directory, tries to open the
 * result, and reports and marks the shared status when that fails. No separator is added, so
 * FacePath has to end in its own backslash, and it must be filled in before these checks run.
 */
#include "maintenance/face_checks.h"

#include <array>

#include "config/name_text.h"
#include "maintenance/data_field.h"
#include "maintenance/file_probe.h"
#include "maintenance/report_lines.h"

namespace pelk::maintenance {

namespace {

constexpr std::size_t kFaceNamePosition = 2, kFaceNameWidth = 25;
constexpr std::size_t kFaceFilePosition = 27, kFaceFileWidth = 8;
constexpr std::string_view kFaceExtension = ".FCE";
constexpr std::array<std::string_view, 2> kStockFaceFiles{"NPY.FCE", "NPH.FCE"};

// The whole stored face directory, as the gallery uses it.
std::string FaceFolder(const CheckerState& state) { return TrimTrailingBlanks(state.FacePath); }

}  // namespace

void CheckStockFaces(CheckerState& state) {
  for (std::string_view file : kStockFaceFiles) {
    const std::string name = FaceFolder(state) + std::string(file);
    if (FileOpensForReading(state.machine, name)) continue;
    PrintReportLine(state.machine.screen, colour::kRed,
                    "*** Cannot find " + name + " in faces directory - copy from \\PELK");
    state.MarkBad();
  }
}

void CheckFaceFile(CheckerState& state, std::string_view data) {
  const std::string name = FaceFolder(state) +
                           TrimTrailingBlanks(DataField(data, kFaceFilePosition, kFaceFileWidth)) +
                           std::string(kFaceExtension);
  if (!FileOpensForReading(state.machine, name)) ReportMissingFaceFile(state, data, name);
}

void ReportMissingFaceFile(CheckerState& state, std::string_view data, const std::string& probedName) {
  // Left untrimmed, so the blanks of the field count towards the line's length: 56 characters
  // before a 25-character name make 81, one more than a row holds.
  const std::string faceName = DataField(data, kFaceNamePosition, kFaceNameWidth);
  // Judged from the record, since probedName is not empty even for a blank field: it still holds
  // the folder and .FCE.
  const bool blankFile = TrimTrailingBlanks(DataField(data, kFaceFilePosition, kFaceFileWidth)).empty();
  PrintReportLine(state.machine.screen, colour::kRed,
                  blankFile ? "*   Face file name blank for " + faceName
                            : "**  Cannot find face file " + probedName + " for " + faceName);
  state.MarkBad();
}

}  // namespace pelk::maintenance

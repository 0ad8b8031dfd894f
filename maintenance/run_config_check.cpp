/*
 * Takes the checker from heading to closing key: load the records, print the legend, run the
 * checks, print the verdict. The records do not change once loaded, while one CheckerState passes
 * through the checks and collects the verdict and the face directory. A failed check does not stop
 * the run; only a configuration file of length zero skips the rest. Lines printed without a colour
 * take the one set last, so the order of the calls matters for colours too.
 */
#include "maintenance/run_config_check.h"

#include <array>
#include <string>

#include "config/config_file.h"
#include "maintenance/checker_records.h"
#include "maintenance/checker_state.h"
#include "maintenance/configured_directory_checks.h"
#include "maintenance/face_checks.h"
#include "maintenance/packing_list.h"
#include "maintenance/report_lines.h"

namespace pelk::maintenance {

namespace {

constexpr int kBannerIndent = 14, kBannerWidth = 52;
constexpr std::string_view kBannerTitle = "      PELK Off-Line Play-By-Mail Games Suite";
constexpr std::string_view kCheckerTitle =
    "          PELK Configuration Integrity Checker  -  Version 1.00";
constexpr int kLegendIndent = 13, kLegendWidth = 54;
constexpr int kClosingIndent = 13, kClosingWidth = 53;

constexpr std::size_t kPlayerNameWidth = 25;
// 1-based, so the name starts at data[1]; data[0] is the flag compared with kLiveFlag.
constexpr std::size_t kHomePlayerNamePosition = 2;
constexpr char kLiveFlag = 'N';

// The directory kinds in the order of their "not defined" lines.
struct DirectoryDefinition {
  char kind;
  std::string_view notDefined;
};
// An entry's index is also its index in the array of flags that CheckDirectories fills and
// ReportUndefinedDirectories reads. Both array sizes have to change together.
constexpr std::array<DirectoryDefinition, 4> kDirectoryDefinitions{{
    {kind::kDownloadDir, "*** Download directory not defined"},
    {kind::kUploadDir, "*** Upload directory not defined"},
    {kind::kFaceDir, "**  Faces directory not defined"},
    {kind::kGamesDir, "*   Default game directory not defined"},
}};

void PrintHeading(pc::Screen& screen) {
  SetReportColour(screen, colour::kBrightWhite);
  PrintReportBox(screen, kBannerIndent, kBannerWidth, kBannerTitle);
}

void PrintLegend(pc::Screen& screen) {
  PrintReportLine(screen, colour::kYellow, kCheckerTitle);
  SetReportColour(screen, colour::kBrightWhite);
  PrintReportBox(screen, kLegendIndent, kLegendWidth,
                 {" Severity Rating : *   - PELK can run.              ",
                  "                   **  - PELK may have difficulties.",
                  "                   *** - PELK will fail.            "});
  PrintReportLine(screen, colour::kLightGrey, "Please wait a moment, beginning search.");
  PrintReportLine(screen, "");
  // Stays set for the directory pass, whose "not found" lines bring no colour of their own.
  SetReportColour(screen, colour::kYellow);
}

// Directory pass: each directory record is checked and marks its kind defined.
std::array<bool, 4> CheckDirectories(CheckerState& state, const LoadedRecords& records) {
  std::array<bool, 4> defined{};
  for (std::int64_t slot = 1; slot <= records.LoadedCount(); ++slot) {
    const ConfigRecord record = records.Slot(slot);
    for (std::size_t i = 0; i < kDirectoryDefinitions.size(); ++i) {
      if (record.Kind != kDirectoryDefinitions[i].kind) continue;
      CheckDirectoryExists(state, record.Data, record.Kind);
      // Set even when the check failed: a directory that is named but missing is not reported as
      // undefined as well. Several records of one kind are each checked.
      defined[i] = true;
    }
  }
  return defined;
}

// Calls check with the data of every slot of the kind, in slot order.
template <typename Check>
void ForEachOfKind(const LoadedRecords& records, char kind, Check check) {
  for (std::int64_t slot = 1; slot <= records.LoadedCount(); ++slot)
    if (records.KindOf(slot) == kind) check(records.Slot(slot).Data);
}

// The current player is the kind A record in slot 1; it must be a live home player, its
// name matching exactly as stored.
void CheckCurrentPlayer(CheckerState& state, const LoadedRecords& records) {
  pc::Screen& screen = state.machine.screen;
  // Slot 1 is the first kept record. When none was kept its kind is blank, which also ends here.
  if (records.KindOf(1) != kind::kCurrentPlayer) {
    PrintReportLine(screen, colour::kRed, "*** Current player is not defined");
    state.MarkBad();
    return;
  }
  // Trailing blanks stay in the comparison: "JOHN SMITH" is matched with the 15 blanks that fill
  // its field, in both records.
  const std::string current = records.Slot(1).Data.substr(0, kPlayerNameWidth);
  bool valid = false;
  ForEachOfKind(records, kind::kHomePlayer, [&](const std::string& data) {
    if (data[0] == kLiveFlag && data.substr(kHomePlayerNamePosition - 1, kPlayerNameWidth) == current)
      valid = true;
  });
  if (valid) return;
  PrintReportLine(screen, colour::kRed, "*** Current player is not a valid home player");
  state.MarkBad();
}

void CheckFaces(CheckerState& state, const LoadedRecords& records) {
  state.FacePath.clear();
  // Each record overwrites the one before, so the last face directory wins. This has to finish
  // before the checks below, which build their file names from FacePath.
  ForEachOfKind(records, kind::kFaceDir, [&](const std::string& data) { state.FacePath = data; });
  CheckStockFaces(state);
  ForEachOfKind(records, kind::kFace, [&](const std::string& data) { CheckFaceFile(state, data); });
}

void ReportUndefinedDirectories(CheckerState& state, const std::array<bool, 4>& defined) {
  for (std::size_t i = 0; i < kDirectoryDefinitions.size(); ++i) {
    if (defined[i]) continue;
    PrintReportLine(state.machine.screen, colour::kRed, kDirectoryDefinitions[i].notDefined);
    state.MarkBad();
  }
}

void RunChecks(CheckerState& state, const LoadedRecords& records) {
  pc::Screen& screen = state.machine.screen;
  // The count is not rounded: a file of 40 bytes gives 0.5 and is checked, though no record was
  // loaded. Zero means an empty file, such as one the load has just created.
  if (records.FileRecordCount == 0) {
    PrintReportLine(screen, colour::kRed, "*** PELK Config file not set up at all!");
    state.MarkBad();
    return;
  }
  const std::array<bool, 4> defined = CheckDirectories(state, records);
  ForEachOfKind(records, kind::kGameProgram, [&](const std::string& data) { CheckGameFiles(state, data); });
  CheckCurrentPlayer(state, records);
  CheckFaces(state, records);
  CheckWorkDirectory(state);
  CheckPackingList(state);
  // The flags come from the first pass, but their lines close the list of problems.
  ReportUndefinedDirectories(state, defined);
}

void PrintVerdict(const CheckerState& state) {
  pc::Screen& screen = state.machine.screen;
  // The empty line also switches to light grey, which the "No errors detected." line then
  // inherits.
  PrintReportLine(screen, colour::kLightGrey, "");
  if (state.CheckStatus == kStatusOk) PrintReportLine(screen, "No errors detected.");
  SetReportColour(screen, colour::kBrightWhite);
  PrintReportBox(screen, kClosingIndent, kClosingWidth,
                 " PELK Config check complete, press RETURN to exit. ");
}

void WaitForReturn(pc::Machine& machine) {
  // Any key whose string is not the single Enter character is read and dropped.
  while (machine.keyboard.WaitKey() != std::string(1, pc::key::kEnter)) {
  }
}

}  // namespace

void RunConfigCheck(pc::Machine& machine) {
  CheckerState state(machine);
  machine.screen.ClearScreen();
  PrintHeading(machine.screen);
  {
    // Loading comes before the checks because it creates a missing configuration file, which
    // RunChecks then sees as empty.
    const LoadedRecords records = LoadCheckedRecords(machine);
    PrintLegend(machine.screen);
    RunChecks(state, records);
  }
  PrintVerdict(state);
  WaitForReturn(machine);
  machine.files.CloseAllFiles();
}

}  // namespace pelk::maintenance

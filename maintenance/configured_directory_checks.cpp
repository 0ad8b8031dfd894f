/*
 * Tests directories by entering them and game programs by opening them; what fails is marked in
 * the shared CheckerState. Stored directories carry a closing backslash, which is dropped for the
 * probe but kept where a file name is appended. The status is only ever turned to bad here, so a
 * later check that passes cannot hide an earlier failure.
 */
#include "maintenance/configured_directory_checks.h"

#include <array>
#include <string>

#include "config/config_file.h"
#include "config/name_text.h"
#include "maintenance/data_field.h"
#include "maintenance/directory_probe.h"
#include "maintenance/file_probe.h"
#include "maintenance/report_lines.h"

namespace pelk::maintenance {

namespace {

struct DirectoryKindText {
  char kind;
  std::string_view severity;
  std::string_view name;
};

// Severities are padded to three characters so that the directory names line up in the report.
constexpr std::array<DirectoryKindText, 4> kDirectoryKinds{{
    {kind::kDownloadDir, "***", "Download"},
    {kind::kUploadDir, "***", "Upload"},
    {kind::kFaceDir, "** ", "Faces"},
    {kind::kGamesDir, "*  ", "Default Games"},
}};

// Game records: program name and directory.
constexpr std::size_t kGameProgramPosition = 22, kGameProgramWidth = 8;
// Counted from 1: the program takes positions 22 to 29 and the directory 30 to 62.
constexpr std::size_t kGameDirPosition = 30, kGameDirWidth = 33;
constexpr std::array<std::string_view, 3> kProgramExtensions{".BAT", ".EXE", ".COM"};

constexpr std::string_view kWorkDirectory = "pelkwork";

// "C:\" and the like: a drive root, which keeps its backslash.
bool IsDriveRoot(std::string_view dir) {
  return dir.size() == 3 && dir.substr(1) == ":\\";
}

// The error of a directory that is there but cannot be entered, after its name.
std::string FailureNote(const DirectoryProbeResult& probe) { return " (" + probe.error + ")"; }

}  // namespace

void CheckDirectoryExists(CheckerState& state, std::string_view value, char kind) {
  std::string dir = TrimTrailingBlanks(value);
  if (dir.empty()) {
    state.MarkBad();  // nothing to drop the backslash from
  } else {
    dir.pop_back();
  }
  // An empty path is probed too and comes back as NotFound, so a blank setting still gets its
  // line, with nothing behind "not found".
  const DirectoryProbeResult probe = ProbeDirectory(state.machine, dir);
  if (probe.outcome == DirectoryProbe::Entered) return;
  state.MarkBad();
  for (const DirectoryKindText& text : kDirectoryKinds) {
    if (text.kind != kind) continue;
    const std::string lead = std::string(text.severity) + " " + std::string(text.name) + " directory ";
    // No colour of its own: the line takes the report's colour.
    PrintReportLine(state.machine.screen, probe.outcome == DirectoryProbe::NotFound
                                              ? lead + "not found " + dir
                                              : lead + "cannot be entered " + dir + FailureNote(probe));
  }
}

void CheckGameFiles(CheckerState& state, std::string_view data) {
  const std::string storedDir = TrimTrailingBlanks(DataField(data, kGameDirPosition, kGameDirWidth));
  const std::string program = DataField(data, kGameProgramPosition, kGameProgramWidth);
  std::string dir = storedDir;
  if (!dir.empty() && !IsDriveRoot(dir)) dir.pop_back();

  const DirectoryProbeResult probe = ProbeDirectory(state.machine, dir);
  if (probe.outcome != DirectoryProbe::Entered) {
    state.MarkBad();
    pc::Screen& screen = state.machine.screen;
    PrintReportLine(screen, colour::kRed, "*** Directory - " + dir);
    if (probe.outcome == DirectoryProbe::NotFound) {
      PrintReportLine(screen, "    does not exist for game - " + program);
      return;
    }
    // No return here: the directory exists, so the program is still looked for, and a second
    // problem may follow.
    PrintReportLine(screen, "    cannot be entered for game - " + program + FailureNote(probe));
  }

  const std::string base = storedDir + TrimTrailingBlanks(program);
  int failures = 0;
  for (std::string_view extension : kProgramExtensions)
    if (!FileOpensForReading(state.machine, base + std::string(extension))) ++failures;
  // One file that opens is enough: with only CHESS.COM there, failures is 2 and the game passes.
  if (failures < static_cast<int>(kProgramExtensions.size())) return;
  PrintReportLine(state.machine.screen, colour::kRed, "*** No .BAT, .EXE or .COM exists for game - " + base);
  state.MarkBad();
}

void CheckWorkDirectory(CheckerState& state) {
  const DirectoryProbeResult probe = ProbeDirectory(state.machine, kWorkDirectory);
  if (probe.outcome == DirectoryProbe::Entered) return;
  state.MarkBad();
  PrintReportLine(state.machine.screen, colour::kRed,
                  probe.outcome == DirectoryProbe::NotFound
                      ? std::string("*** PELKWORK directory NOT found.")
                      : "*** PELKWORK directory cannot be entered" + FailureNote(probe));
}

}  // namespace pelk::maintenance

/*
 * Probes the packing list itself, then every file it names, passing names and results through
 * ProbeName and ProbeFound in the shared state. A missing entry is reported and the reading goes
 * on, so one run lists all absent files.
 */
#include "maintenance/packing_list.h"

#include "config/name_text.h"
#include "maintenance/file_probe.h"
#include "maintenance/packing_list_file.h"
#include "maintenance/report_lines.h"

namespace pelk::maintenance {

namespace {
constexpr std::size_t kEntryIndent = 4;
}  // namespace

std::optional<std::string> PackingListEntry(std::string_view line) {
  const std::string trimmed = TrimTrailingBlanks(line);
  if (trimmed.size() <= kEntryIndent) return std::nullopt;
  // Exactly four blanks count: with five, the first non-blank is at index 5 and the line names
  // nothing.
  if (trimmed.find_first_not_of(' ') != kEntryIndent) return std::nullopt;
  return trimmed.substr(kEntryIndent);
}

void CheckPackingList(CheckerState& state) {
  state.ProbeFound = kProbeYes;
  state.ProbeName = kPackingListPath;
  TestFileExists(state);
  pc::Screen& screen = state.machine.screen;
  if (state.ProbeFound == kProbeNo) {
    PrintReportLine(screen, colour::kRed, "*   Unable to check PACKLIST.DOC, cannot find this file");
    state.MarkBad();
    return;
  }
  pc::TextInput list(state.machine.files, kPackingListPath);
  while (!list.AtEnd()) {
    const std::optional<std::string> name = PackingListEntry(list.ReadLine());
    if (!name) continue;
    // Reset for each entry, since TestFileExists only ever sets "N"; otherwise one absent file
    // would make all later ones look absent.
    state.ProbeFound = kProbeYes;
    state.ProbeName = *name;
    TestFileExists(state);
    if (state.ProbeFound == kProbeNo) {
      PrintReportLine(screen, colour::kRed, "** Required file absent : " + *name);
      state.MarkBad();
    }
  }
  list.Close();
}

}  // namespace pelk::maintenance

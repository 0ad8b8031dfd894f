#include "viewer/viewer_search.h"

#include <algorithm>
#include <vector>

#include "viewer/byte_scan.h"
#include "viewer/keys.h"
#include "viewer/page_display.h"
#include "viewer/screen_pieces.h"
#include "viewer/viewer_keys.h"

namespace pelk::viewer {
namespace {

// Moves the top line on to line top as if every line between had been read and drawn one
// after the other: those readings leave their marks on the page buffer's row flags, which
// decide how the pages near the end are drawn. Only the last 17 lines leave such marks.
void AdvanceTopTo(ViewerState& v, std::int64_t top) {
  const std::int64_t firstMarking = std::max(v.TopLine + 1, v.TotalLines() - (kPageRowCount - 2));
  for (std::int64_t line = firstMarking; line < top; ++line) MarkRowFlags(v, line);
  ShowPageAt(v, top);
  WriteLineCounter(v.machine.screen, std::min(top, v.TotalLines()), v.TotalLines(), false);
}

std::string ShowOutcome(ViewerState& v, const std::string& message) {
  pc::Machine& machine = v.machine;
  machine.speaker.Beep();
  ShowPrompt(machine.screen, message);
  std::string key = machine.keyboard.WaitKey();
  RestoreKeysRow(machine.screen);
  return key;
}

}  // namespace

std::string SearchNext(ViewerState& v) {
  const std::string& wanted = v.SearchText;
  if (wanted.empty()) return {};
  const std::uint64_t end = v.LineStarts.Last();
  // A line never holds a line end, so a text with one is found nowhere.
  const bool findable = wanted.find_first_of("\r\n") == std::string::npos;
  std::uint64_t pos = LineStart(v, std::min(v.TopLine + 1, v.TotalLines() + 1));
  std::vector<std::uint8_t> batch;
  for (;;) {
    if (!v.machine.keyboard.PollWithoutWaiting().empty()) return {};
    if (pos >= end || !findable) break;
    const std::uint64_t batchEnd = std::min<std::uint64_t>(pos + v.tuning.searchBatchBytes, end);
    // The bytes of the batch and enough after it to hold a match that starts in it.
    batch.resize(std::size_t(std::min<std::uint64_t>(batchEnd + wanted.size() - 1, end) - pos));
    pc::BinaryFile file(v.machine.files, OpenableName(v.ViewedPath), pc::BinaryFile::Mode::Read);
    batch.resize(file.Read(pos, batch));
    const std::size_t at = FindUpperCase(batch.data(), batch.size(), wanted);
    // The line looked up is read through the batch's own opening of the file.
    const std::int64_t line = v.LineStarts.LineAt(at != kNotFound ? pos + at : batchEnd, ReaderOf(file));
    file.Close();
    if (at != kNotFound) {
      AdvanceTopTo(v, line);
      std::string key = ShowOutcome(v, "Search string : " + wanted + " found. Press any key.");
      return IsExtended(key) ? key : std::string();
    }
    pos = batchEnd;
    const std::int64_t lastTried = line - 1;
    if (lastTried > v.TopLine) AdvanceTopTo(v, lastTried);
  }
  if (v.TopLine < v.TotalLines()) AdvanceTopTo(v, v.TotalLines());
  ShowOutcome(v, "End of file, search string : " + wanted + " has not been found. Press any key.");
  ShowPageAt(v, 1);
  return {};
}

}  // namespace pelk::viewer

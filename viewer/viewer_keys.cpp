/*
 * Handles the keys of an open view. The loop refreshes clock and line counter, polls for a key,
 * and sends it to the menu, to the scrolling and search code, or to the exit. Scrolling works by
 * choosing a new TopLine and reading the page again from there. The loop returns with
 * OtherFileName set when the menu named another file, and empty after Esc, and the caller decides
 * by that what to open next.
 */
#include "viewer/viewer_keys.h"

#include "viewer/keys.h"
#include "viewer/page_display.h"
#include "viewer/screen_pieces.h"
#include "viewer/viewer_menu.h"
#include "viewer/viewer_search.h"

namespace pelk::viewer {
namespace {

constexpr int kLastPageLines = 17;  // End shows the last 17 lines and the end-of-file bar

std::int64_t LastPageTop(const ViewerState& v) { return v.TotalLines() - (kLastPageLines - 1); }

}  // namespace

void ShowPageAt(ViewerState& v, std::int64_t top) {
  v.TopLine = top;
  ReadAndDrawPage(v);
}

void ScrollViewer(ViewerState& v, int keyCode) {
  switch (keyCode) {
    case pc::key::kDown:
      // The end-of-file bar on the screen stops Down, so the top never passes the last line.
      if (v.EofMark == 0) ShowPageAt(v, v.TopLine + 1);
      break;
    case pc::key::kUp:
      if (v.TopLine > 1) ShowPageAt(v, v.TopLine - 1);
      break;
    case pc::key::kEnd:
      ShowPageAt(v, LastPageTop(v));
      break;
    case pc::key::kHome:
      ShowPageAt(v, 1);
      break;
    case pc::key::kPgUp:
      ShowPageAt(v, v.TopLine - kPageRowCount >= 1 ? v.TopLine - kPageRowCount : 1);
      break;
    case pc::key::kPgDn:
      if (v.TopLine + kPageRowCount <= v.TotalLines()) {
        ShowPageAt(v, v.TopLine + kPageRowCount);
        if (v.EofMark > 0 && v.EofMark != kPageRowCount) ShowPageAt(v, LastPageTop(v));
      } else {
        ShowPageAt(v, LastPageTop(v));
      }
      break;
    default:
      break;
  }
}

// Returns the key to act on next, or an empty string when there is none. A search can hand back a
// key, which the caller's loop then treats as if it had just been pressed.
std::string ActOnViewKey(ViewerState& v, std::string_view key) {
  const int code = ExtendedCode(key);
  if (code == pc::key::kF2) return SearchNext(v);
  ScrollViewer(v, code);
  return {};
}

void RunViewerKeyLoop(ViewerState& v) {
  pc::Machine& machine = v.machine;
  for (;;) {
    ShowClock(machine);
    WriteLineCounter(machine.screen, v.TopLine, v.TotalLines(), true);
    const std::string key = UpperKey(machine.keyboard.Poll());
    if (ExtendedCode(key) == pc::key::kF1) {
      ShowViewerMenu(v);
      // The page is drawn again to replace what the menu left on the screen.
      DisplayPage(v);
      if (!v.OtherFileName.empty()) return;
    } else if (IsExtended(key)) {
      // A file with fewer lines than the page has rows is already shown in full, so scrolling and
      // F2 are ignored.
      if (v.TotalLines() >= kPageRowCount)
        for (std::string next = key; !next.empty();) next = ActOnViewKey(v, next);
    } else if (IsKey(key, pc::key::kEsc)) {
      machine.screen.SetColour(colour::kBlack, colour::kBlack);
      machine.screen.ClearScreen();
      // An empty name tells the caller that the view was closed and no other file is wanted.
      v.OtherFileName.clear();
      return;
    }
  }
}

}  // namespace pelk::viewer

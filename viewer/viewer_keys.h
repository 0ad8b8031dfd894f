// The keys of a file in view: the loop that keeps the clock and the line counter, the
// moves through the file, the search (F2) and the menu (F1).
#pragma once

#include <string>
#include <string_view>

#include "viewer/viewer_state.h"

namespace pelk::viewer {

// Runs until Esc (OtherFileName empty) or another file named in the menu (set).
void RunViewerKeyLoop(ViewerState& v);
// Down, Up, End, Home, PgUp and PgDn.
void ScrollViewer(ViewerState& v, int keyCode);
// One extended key of a file of 18 lines or more (F2 or a move). Returns the key that
// ended a search's found message when that key must be acted on in turn, else empty.
std::string ActOnViewKey(ViewerState& v, std::string_view key);
// Sets TopLine and reads and draws the page there.
void ShowPageAt(ViewerState& v, std::int64_t top);

}  // namespace pelk::viewer

// The search (F2) for the next line that holds the search text.
#pragma once

#include <string>

#include "viewer/viewer_state.h"

namespace pelk::viewer {

// Searches from the line after the top line. The file is searched a batch of bytes at a
// time; between batches the keyboard is polled (a key stops the search where it is) and
// the page of the last line tried is drawn. A found line is put on page row 1. Returns the
// extended key that ended the found message (to be acted on), else empty.
std::string SearchNext(ViewerState& v);

}  // namespace pelk::viewer

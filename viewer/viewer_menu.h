// The viewer's menu (F1): set the search text, view another file, print the file in view.
#pragma once

#include "viewer/viewer_state.h"

namespace pelk::viewer {

// Shows the menu over the page, runs the chosen action and puts the screen back as it was.
void ShowViewerMenu(ViewerState& v);
void SetSearchString(ViewerState& v);
// Asks for a file name until it names a file, or the user gives up (OtherFileName empty).
void ViewAnotherFile(ViewerState& v);

}  // namespace pelk::viewer

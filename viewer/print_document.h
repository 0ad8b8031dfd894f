// Printing the file in view on the machine's printer, with a retry after each failure.
#pragma once

#include "viewer/viewer_state.h"

namespace pelk::viewer {

// Asks whether to print the file in view and prints it on yes.
void ConfirmPrint(ViewerState& v);
// Sends the header, every line of the file and the trailer to the printer. After a failure
// the user may retry the failed operation (exactly that write or read) or abandon printing.
void PrintDocument(ViewerState& v);

}  // namespace pelk::viewer

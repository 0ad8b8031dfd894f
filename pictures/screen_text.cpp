/*
 * Passes the text on to the screen's PrintAt with the background fixed at black.
 */
#include "pictures/screen_text.h"

namespace pelk::pictures {

void WriteAt(pc::Screen& screen, int row, int column, int foreground, std::string_view text, bool lineEnd) {
  screen.PrintAt(row, column, text, foreground, colour::kBlack, lineEnd);
}

}  // namespace pelk::pictures

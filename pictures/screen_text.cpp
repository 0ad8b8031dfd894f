#include "pictures/screen_text.h"

namespace pelk::pictures {

void WriteAt(pc::Screen& screen, int row, int column, int foreground, std::string_view text, bool lineEnd) {
  screen.SetColour(foreground, colour::kBlack);
  screen.Locate(row, column);
  screen.Print(text, lineEnd);
}

}  // namespace pelk::pictures

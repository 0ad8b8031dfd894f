/*
 * Prints the report through the screen's current colour: setting a foreground lasts until the next
 * change, and lines or boxes without a colour of their own inherit it. Both box functions end in
 * the same drawing loop.
 */
#include "maintenance/report_lines.h"

#include <string>

namespace pelk::maintenance {

namespace {
// Single-line box drawing characters of code page 437.
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0',
               kBottomRight = '\xD9', kHorizontal = '\xC4', kVertical = '\xB3';

// The width includes both corners and must be at least 2: indent 2 and width 5 give two blanks, a
// corner, three strokes and a corner.
std::string BoxEdge(int indent, int width, char left, char right) {
  return std::string(indent, ' ') + left + std::string(width - 2, kHorizontal) + right;
}
}  // namespace

void SetReportColour(pc::Screen& screen, int foreground) {
  screen.SetColour(foreground, screen.Background());
}

void PrintReportLine(pc::Screen& screen, std::string_view cp437) { screen.Print(cp437, true); }

void PrintReportLine(pc::Screen& screen, int foreground, std::string_view cp437) {
  SetReportColour(screen, foreground);
  PrintReportLine(screen, cp437);
}

void PrintReportBox(pc::Screen& screen, int indent, int width, std::string_view inner) {
  // The braces select the list overload, so this does not call itself.
  PrintReportBox(screen, indent, width, {inner});
}

void PrintReportBox(pc::Screen& screen, int indent, int width,
                    std::initializer_list<std::string_view> inner) {
  PrintReportLine(screen, BoxEdge(indent, width, kTopLeft, kTopRight));
  for (std::string_view text : inner) {
    // Cut first, then padded, so the right border stays in its column whatever the text's length.
    std::string line(text.substr(0, width - 2));
    line.resize(width - 2, ' ');
    PrintReportLine(screen, std::string(indent, ' ') + kVertical + line + kVertical);
  }
  PrintReportLine(screen, BoxEdge(indent, width, kBottomLeft, kBottomRight));
}

}  // namespace pelk::maintenance

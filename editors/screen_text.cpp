/*
 * Small helpers that place text, wait for Enter and fit values to columns: numbers are padded on
 * the left, text on the right.
 */
#include "editors/screen_text.h"

#include "frame/extended_keys.h"
#include "pc/keyboard.h"

namespace pelk {

void PrintAt(PelkMainState& state, int row, int column, int colour, std::string_view text) {
  state.Pc.screen.PrintAt(row, column, text, colour);
}

void WaitForEnter(PelkMainState& state) {
  while (WaitForKey(state) != std::string(1, pc::key::kEnter)) {
  }
}

std::string RightAligned(int n, int width) {
  std::string digits = std::to_string(n);
  // Only a shorter number is padded, since a negative pad count would wrap to a huge one; -5 in
  // four places becomes two blanks and "-5".
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

bool IsAllBlanks(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string FixedWidth(std::string_view text, int width) {
  std::string fixed(text.substr(0, static_cast<std::size_t>(width)));
  fixed.resize(static_cast<std::size_t>(width), ' ');
  return fixed;
}

}  // namespace pelk

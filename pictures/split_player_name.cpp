/*
 * Cuts a player name at its blanks into three caption lines and pads the short ones on the left;
 * words after the third are dropped.
 */
#include "pictures/split_player_name.h"

#include <cmath>

#include "config/name_text.h"

namespace pelk::pictures {

namespace {

constexpr std::size_t kCentredBelow = 14;
constexpr int kCentreWidth = 13;

// The text between blank number `index` (0: the start) and the next blank.
std::string Word(const std::string& text, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const std::size_t blank = text.find(' ', start);
    if (blank == std::string::npos) return {};
    start = blank + 1;
  }
  const std::size_t end = text.find(' ', start);
  if (end == std::string::npos) return {};
  return text.substr(start, end - start);
}

std::string Centred(const std::string& line) {
  // At most 13 characters get past this line, so the blank count below can't go negative.
  if (line.size() >= kCentredBelow) return line;
  // Halves round to the even number.
  const int blanks = static_cast<int>(std::nearbyint((kCentreWidth - static_cast<int>(line.size())) / 2.0));
  // JOHN gives (13 - 4) / 2 = 4.5, so 4 blanks; an empty line gives 6.5, so 6.
  return std::string(static_cast<std::size_t>(blanks), ' ') + line;
}

}  // namespace

CaptionLines SplitPlayerName(std::string_view playerName) {
  // The added blank ends the last word: Word returns nothing for a word without a blank after it.
  const std::string text = std::string(playerName) + " ";
  CaptionLines lines;
  for (int i = 0; i < 3; ++i) lines[static_cast<std::size_t>(i)] = Centred(TrimTrailingBlanks(Word(text, i)));
  return lines;
}

}  // namespace pelk::pictures

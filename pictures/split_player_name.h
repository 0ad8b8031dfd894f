// The caption of a configured face: its player name in up to three lines, each centred in
// the 13 columns under the face.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pelk::pictures {

using CaptionLines = std::array<std::string, 3>;

// Line 1 is the first word, line 2 the second, line 3 the third (empty without a second
// word); successive blanks give empty words. Lines under 14 characters are centred.
CaptionLines SplitPlayerName(std::string_view playerName);

}  // namespace pelk::pictures

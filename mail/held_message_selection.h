// Whether a held message is to be answered now, for one BBS and one player.
#pragma once

#include <string>
#include <string_view>

#include "config/pelkmain_state.h"
#include "mail/hold_file.h"

namespace pelk {

// The BBS side of the rule.
struct BbsMailTarget {
  std::string conference;  // as the BBS table carries it
  std::string packetName;  // id "." first three characters of the format, upper case
};

// A conference number without its blanks, padded on the left with "0" to three characters.
std::string PadConference(std::string_view conference);

// The rule, step by step: same conference (padded); addressed to player (the new-game
// player of the text when the game id is blank; trimmed, upper case); done flag "N";
// the held packet name up to its first "." equal to as many leading characters of the
// BBS's packet name (a held name without "." is compared whole). Splits the held text
// into MessageFields for a new game.
bool IsSelectedHeldMessage(PelkMainState& state, const HoldRecord& held,
                           const BbsMailTarget& bbs, std::string_view player);

}  // namespace pelk

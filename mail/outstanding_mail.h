// The outstanding-mail run: answers the held game messages of the player who was current,
// BBS by BBS of the pending mail run, into each BBS's .REP reply packet.
#pragma once

#include "config/pelkmain_state.h"

namespace pelk {

enum class MailRunResult {
  NothingOutstanding,  // the mail-run list or the held messages were empty: nothing shown
  Completed,           // every BBS of the list was processed; both work files are gone
  Failed,              // at least one BBS failed: its packet and messages are kept, the
                       // list holds the failed ids again, and the run waited for a key
};

// Works for the player SettingValue names (which it rewrites in its proper form). Leaves
// the text viewport at rows 5 to 20 and the BBS table in the PickerList.
MailRunResult ProcessOutstandingMail(PelkMainState& state);

}  // namespace pelk

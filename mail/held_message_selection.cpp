// The selection rule of the held messages.
#include "mail/held_message_selection.h"

#include "config/name_text.h"
#include "mail/message_fields.h"
#include "pc/dos_name.h"

namespace pelk {

// Compares conference, addressee, done flag and packet name in turn, and the first mismatch ends
// the test with false. Conferences meet in one padded form, so "7" and "007" are equal. Only a
// message with a blank game id, and only once its conference has matched, has its text split into
// state.
std::string PadConference(std::string_view conference) {
  std::string padded = TrimBlanks(conference);
  if (padded.size() < 3) padded.insert(0, 3 - padded.size(), '0');
  return padded;
}

bool IsSelectedHeldMessage(PelkMainState& state, const HoldRecord& held,
                           const BbsMailTarget& bbs, std::string_view player) {
  if (PadConference(held.Conference) != PadConference(bbs.conference)) return false;

  // Declared outside the block because addressee becomes a view into it and is read after the
  // block ends.
  std::string found;
  std::string_view addressee = held.Addressee;
  if (TrimBlanksView(held.GameId).empty()) {
    SplitColonFields(state, held.Text, "PLAY=");
    found = FoundFieldText(state);
    addressee = found;
  }
  if (!pc::EqualsIgnoringCase(TrimBlanksView(addressee), TrimBlanksView(player))) return false;

  if (held.DoneFlag != "N") return false;

  // The held packet name up to its first ".", upper-cased, begins the BBS's packet name.
  const std::string_view name = TrimBlanksView(held.PacketName);
  const std::string_view idPart = name.substr(0, name.find('.'));
  if (bbs.packetName.size() < idPart.size()) return false;
  for (std::size_t i = 0; i < idPart.size(); ++i)
    if (bbs.packetName[i] != pc::UpperAscii(idPart[i])) return false;
  return true;
}

}  // namespace pelk

// The selection rule of the held messages.
#include "mail/held_message_selection.h"

#include "config/name_text.h"
#include "mail/message_fields.h"

namespace pelk {

// Decides whether one held message is due for a BBS and player; conference, addressee, done flag
// and packet name are tested in turn, and the first mismatch rejects it.
std::string PadConference(std::string_view conference) {
  std::string padded = TrimBlanks(conference);
  if (padded.size() < 3) padded.insert(0, 3 - padded.size(), '0');
  return padded;
}

bool IsSelectedHeldMessage(PelkMainState& state, const HoldRecord& held,
                           const BbsMailTarget& bbs, std::string_view player) {
  if (PadConference(held.Conference) != PadConference(bbs.conference)) return false;

  std::string addressee = held.Addressee;
  // With a blank game id the player is read from the field after "PLAY=" in the text; the split
  // overwrites the shared MessageFields.
  if (TrimBlanks(held.GameId).empty()) {
    SplitColonFields(state, held.Text, "PLAY=");
    addressee = FoundFieldText(state);
  }
  if (UpperCaseLetters(TrimBlanks(addressee)) != UpperCaseLetters(TrimBlanks(player))) {
    return false;
  }

  if (held.DoneFlag != "N") return false;

  const std::string name = UpperCaseLetters(TrimBlanks(held.PacketName));
  const std::size_t dot = name.find('.');
  const std::string idPart = dot == std::string::npos ? name : name.substr(0, dot);
  // "MYBBS.QW1" is compared as "MYBBS" with the first five characters.
  return bbs.packetName.size() >= idPart.size() &&
         bbs.packetName.compare(0, idPart.size(), idPart) == 0;
}

}  // namespace pelk

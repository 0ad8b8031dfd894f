// The reply writer's steps as they are defined, each on the shared field store: the
// reference the reply and the field views are checked against.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/name_text.h"
#include "config/pelkmain_state.h"
#include "mail/message_fields.h"
#include "mail/qwk_reply.h"

namespace pelk::testing {

// The reply to text for `to`: the fields split with the first key, field 1 the version tag,
// other recipients' triple texts blanked, the fields joined, blanks and control characters
// marked, the text split again with its own key, field 2 upper-cased, the fields joined
// without their outer blanks. Leaves the store as the steps do.
inline std::optional<std::string> ReplyAsDefined(PelkMainState& state, std::string_view conference,
                                                 std::string_view from, std::string_view to,
                                                 std::string_view subject, std::string_view text) {
  SplitColonFields(state, text, "ZZZZZZZZZZZZZZZZZZ");
  state.MessageFields[1] = "PELK=1.3";
  const int countField = FindCountField(state, "MESS=");
  if (countField == 0) return std::nullopt;
  const int triples = TriplesHeld(state, countField);
  for (int k = 0; k < triples; ++k) {
    const std::string_view recipient =
        TrimTrailingBlanksView(MessageField(state, countField + 2 + 3 * k));
    const int textField = countField + 3 + 3 * k;
    if (recipient != to && recipient != "ALL" && textField <= state.FieldCount)
      state.MessageFields[textField].assign(state.MessageFields[textField].size(), ' ');
  }
  std::string reply = JoinMessageFields(state);
  reply.resize(TrimTrailingBlanksView(reply).size());
  for (char& c : reply)
    if (static_cast<unsigned char>(c) <= ' ') c = kQwkBlankMark;
  SplitColonFields(state, reply, "ZZZZZZZZZZZZZZZZ");
  state.MessageFields[1] = "PELK=1.3";
  state.MessageFields[2] = UpperCaseLetters(state.MessageFields[2]);
  const std::string body = BuildReplyBody(JoinMessageFields(state, /*trim=*/true));
  return BuildReplyHeader(conference, from, to, subject, body.size(), state.Pc.clock.Now()) + body;
}

// Whether two stores hold the same fields (slots 1 to the field count).
inline bool SameFields(const PelkMainState& a, const PelkMainState& b) {
  if (a.FieldCount != b.FieldCount || a.FoundField != b.FoundField) return false;
  for (int n = 1; n <= a.FieldCount; ++n)
    if (a.MessageFields[n] != b.MessageFields[n]) return false;
  return true;
}

}  // namespace pelk::testing

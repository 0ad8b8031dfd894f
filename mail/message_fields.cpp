// Splitting and joining game message fields.
#include "mail/message_fields.h"

#include <climits>

#include "config/name_text.h"

namespace pelk {

namespace {

// Splits a colon-separated game message into the shared MessageFields store and answers questions
// about the last split. SplitColonFields must run first, since the other functions that take the
// state read the FieldCount, FoundField and slots it leaves, and each new split replaces that
// result. Slot numbers start at 1, so 0 can mean not found.
bool BeginsWithKey(std::string_view field, std::string_view key) {
  if (field.size() < key.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (UpperLetter(field[i]) != UpperLetter(key[i])) return false;
  }
  return true;
}

// MessageField returns a reference, so the empty answer must be an object that outlives the call.
const std::string kNoField;

}  // namespace

void SplitColonFields(PelkMainState& state, std::string_view text, std::string_view key) {
  const std::string t = TrimTrailingBlanks(text);
  state.FieldCount = 0;
  state.FoundField = 0;
  if (t.find(':') == std::string::npos) return;
  bool keySeen = false;
  std::size_t pos = 0;
  while (true) {
    const std::size_t colon = t.find(':', pos);
    const bool lastSlot = state.FieldCount + 1 == kMaxMessageFields;
    if (colon == std::string::npos || lastSlot) {
      // The final piece (or, in the last slot, all the rest of the text).
      ++state.FieldCount;
      state.MessageFields[state.FieldCount] = t.substr(pos);
      if (keySeen) state.FoundField = state.FieldCount;
      return;
    }
    ++state.FieldCount;
    state.MessageFields[state.FieldCount] = t.substr(pos, colon - pos);
    // Tested before the key check below, so the hit is the field after the key: "PLAY=:JOHN:X"
    // stops with FoundField 2, "JOHN", and leaves X unsplit.
    if (keySeen) {
      state.FoundField = state.FieldCount;
      return;
    }
    if (BeginsWithKey(state.MessageFields[state.FieldCount], key)) keySeen = true;
    pos = colon + 1;
  }
}

std::string FoundFieldText(const PelkMainState& state) {
  return MessageField(state, state.FoundField);
}

const std::string& MessageField(const PelkMainState& state, int n) {
  return (n >= 1 && n <= state.FieldCount && n <= kMaxMessageFields) ? state.MessageFields[n]
                                                                     : kNoField;
}

std::string JoinMessageFields(const PelkMainState& state, bool trim) {
  std::string joined;
  for (int n = 1; n <= state.FieldCount && n <= kMaxMessageFields; ++n) {
    if (n > 1) joined += ':';
    joined += trim ? TrimBlanks(state.MessageFields[n]) : state.MessageFields[n];
  }
  return joined;
}

int FindCountField(const PelkMainState& state, std::string_view prefix) {
  for (int n = 1; n <= state.FieldCount && n <= kMaxMessageFields; ++n) {
    if (std::string_view(state.MessageFields[n]).starts_with(prefix)) return n;
  }
  return 0;
}

int TripleCount(std::string_view countField) {
  int count = 0;
  for (char c : countField) {
    if (c < '0' || c > '9') continue;
    const int digit = c - '0';
    // Tests before multiplying, as signed overflow is undefined; once at INT_MAX the count stays
    // there. Other characters are skipped, so "12X3" gives 123.
    count = count > (INT_MAX - digit) / 10 ? INT_MAX : count * 10 + digit;
  }
  return count;
}

int TriplesHeld(const PelkMainState& state, int countFieldPos) {
  if (countFieldPos < 1) return 0;
  const int promised = TripleCount(MessageField(state, countFieldPos));
  const int lastField = state.FieldCount < kMaxMessageFields ? state.FieldCount : kMaxMessageFields;
  const int fieldsAfter = lastField - countFieldPos;  // recipient k is at +2+3k
  // A triple counts as soon as its recipient is there. With the count field at 5 and 12 fields, 7
  // follow: (7 - 2) / 3 + 1 = 2, the recipients at 7 and 10.
  const int held = fieldsAfter >= 2 ? (fieldsAfter - 2) / 3 + 1 : 0;
  return promised < held ? promised : held;
}

std::string RecipientFlag(const PelkMainState& state, std::string_view recipient) {
  std::string flag = "N";
  const int lastField = state.FieldCount < kMaxMessageFields ? state.FieldCount : kMaxMessageFields;
  for (int m = 1; m <= lastField; ++m) {
    if (!std::string_view(state.MessageFields[m]).starts_with("PLAY")) continue;
    for (int f = m + 1; f <= lastField; ++f) {
      if (TrimTrailingBlanks(state.MessageFields[f]) == recipient) {
        // If the match is the last field, MessageField gives the empty text, not "N".
        flag = MessageField(state, f + 1);
        // Leaves the inner search only; a later "PLAY" field can still replace the flag.
        break;
      }
    }
  }
  return flag;
}

}  // namespace pelk

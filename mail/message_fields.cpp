// Splitting and joining game message fields.
#include "mail/message_fields.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "config/name_text.h"

namespace pelk {

namespace {

bool BeginsWithKey(std::string_view field, std::string_view key) {
  if (field.size() < key.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (UpperLetter(field[i]) != UpperLetter(key[i])) return false;
  }
  return true;
}

const std::string kNoField;

// Room for a held message's text (1,500 characters) and more.
constexpr std::size_t kSplitBufferBytes = 2048;

}  // namespace

void SplitColonFields(PelkMainState& state, std::string_view text, std::string_view key) {
  const std::string_view trimmed = TrimTrailingBlanksView(text);
  state.FieldCount = 0;
  state.FoundField = 0;
  if (trimmed.find(':') == std::string_view::npos) return;
  // The pieces are read from a copy: the text may be held in one of the slots they fill.
  // A held message's text fits the buffer on the stack.
  std::array<char, kSplitBufferBytes> buffer;
  std::string longText;
  std::string_view t;
  if (trimmed.size() <= buffer.size()) {
    std::memcpy(buffer.data(), trimmed.data(), trimmed.size());
    t = std::string_view(buffer.data(), trimmed.size());
  } else {
    longText.assign(trimmed);
    t = longText;
  }
  bool keySeen = false;
  std::size_t pos = 0;
  while (true) {
    const std::size_t colon = t.find(':', pos);
    const bool lastSlot = state.FieldCount + 1 == kMaxMessageFields;
    if (colon == std::string_view::npos || lastSlot) {
      // The final piece (or, in the last slot, all the rest of the text).
      ++state.FieldCount;
      state.MessageFields[state.FieldCount].assign(t.substr(pos));
      if (keySeen) state.FoundField = state.FieldCount;
      return;
    }
    ++state.FieldCount;
    const std::string_view piece = t.substr(pos, colon - pos);
    state.MessageFields[state.FieldCount].assign(piece);
    if (keySeen) {
      state.FoundField = state.FieldCount;
      return;
    }
    if (BeginsWithKey(piece, key)) keySeen = true;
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
  const int last = std::min(state.FieldCount, kMaxMessageFields);
  std::size_t length = last > 1 ? last - 1 : 0;
  for (int n = 1; n <= last; ++n) length += state.MessageFields[n].size();
  std::string joined;
  joined.reserve(length);
  for (int n = 1; n <= last; ++n) {
    if (n > 1) joined += ':';
    const std::string& field = state.MessageFields[n];
    joined += trim ? TrimBlanksView(field) : std::string_view(field);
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
    count = count > (INT_MAX - digit) / 10 ? INT_MAX : count * 10 + digit;
  }
  return count;
}

int TriplesHeld(const PelkMainState& state, int countFieldPos) {
  if (countFieldPos < 1) return 0;
  const int promised = TripleCount(MessageField(state, countFieldPos));
  const int lastField = state.FieldCount < kMaxMessageFields ? state.FieldCount : kMaxMessageFields;
  const int fieldsAfter = lastField - countFieldPos;  // recipient k is at +2+3k
  const int held = fieldsAfter >= 2 ? (fieldsAfter - 2) / 3 + 1 : 0;
  return promised < held ? promised : held;
}

std::string RecipientFlag(const PelkMainState& state, std::string_view recipient) {
  std::string flag = "N";
  const int lastField = state.FieldCount < kMaxMessageFields ? state.FieldCount : kMaxMessageFields;
  for (int m = 1; m <= lastField; ++m) {
    if (!std::string_view(state.MessageFields[m]).starts_with("PLAY")) continue;
    for (int f = m + 1; f <= lastField; ++f) {
      if (TrimTrailingBlanksView(state.MessageFields[f]) == recipient) {
        flag = MessageField(state, f + 1);
        break;
      }
    }
  }
  return flag;
}

}  // namespace pelk

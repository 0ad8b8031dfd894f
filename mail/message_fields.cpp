// Splitting and joining game message fields.
#include "mail/message_fields.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "config/name_text.h"

namespace pelk {

namespace {

// Letters are compared upper-cased.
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
  const char* first = static_cast<const char*>(std::memchr(trimmed.data(), ':', trimmed.size()));
  if (first == nullptr) return;
  // The pieces are read from a copy: the text may be held in one of the slots they fill.
  // A held message's text fits the buffer on the stack.
  std::array<char, kSplitBufferBytes> buffer;
  std::string longText;
  const char* start;
  if (trimmed.size() <= buffer.size()) {
    std::memcpy(buffer.data(), trimmed.data(), trimmed.size());
    start = buffer.data();
  } else {
    longText.assign(trimmed);
    start = longText.data();
  }
  const char* const end = start + trimmed.size();
  const char* colon = start + (first - trimmed.data());
  const char* pos = start;
  bool keySeen = false;
  int count = 0;
  while (true) {
    ++count;
    std::string& slot = state.MessageFields[count];
    // The final piece (or, in the last slot, all the rest of the text).
    if (colon == nullptr || count == kMaxMessageFields) {
      slot.assign(pos, end);
      state.FieldCount = count;
      if (keySeen) state.FoundField = count;
      return;
    }
    slot.assign(pos, colon);
    if (keySeen) {
      state.FieldCount = state.FoundField = count;
      return;
    }
    keySeen = BeginsWithKey(slot, key);
    pos = colon + 1;
    colon = static_cast<const char*>(std::memchr(pos, ':', static_cast<std::size_t>(end - pos)));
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
  if (last < 1) return {};
  std::size_t length = static_cast<std::size_t>(last - 1);
  for (int n = 1; n <= last; ++n)
    length += trim ? TrimBlanksView(state.MessageFields[n]).size() : state.MessageFields[n].size();
  std::string joined(length, ':');
  char* out = joined.data();
  for (int n = 1; n <= last; ++n) {
    const std::string_view field =
        trim ? TrimBlanksView(state.MessageFields[n]) : std::string_view(state.MessageFields[n]);
    if (!field.empty()) std::memcpy(out, field.data(), field.size());
    out += field.size() + 1;  // past the ":" already there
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

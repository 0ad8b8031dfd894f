// Splitting and joining game message fields.
#include "mail/message_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "config/name_text.h"
#include "pc/dos_name.h"

namespace pelk {

namespace {

// MessageField returns a reference, so the empty answer must be an object that outlives the call.
const std::string kNoField;

// Room for a held message's text (1,500 characters) and more.
constexpr std::size_t kSplitBufferBytes = 2048;

struct SplitEnd {
  int count = 0, found = 0;
};

// The ":"s of a text, in order: sixteen bytes looked at a time where the machine can.
class ColonFinder {
 public:
  explicit ColonFinder(std::string_view text) : text_(text) {}
  // The next ":", or nullptr after the last.
  const char* Next() {
    while (mask_ == 0) {
      if (next_ >= text_.size()) return nullptr;
      chunk_ = next_;
      mask_ = ColonsFrom(chunk_);
      next_ += kChunk;
    }
    const int bit = std::countr_zero(mask_);
    mask_ &= mask_ - 1;
    return text_.data() + chunk_ + static_cast<std::size_t>(bit);
  }

 private:
  static constexpr std::size_t kChunk = 16;
  // A bit for each ":" among the kChunk bytes from at (fewer at the end of the text).
  unsigned ColonsFrom(std::size_t at) const {
#if defined(__SSE2__)
    if (text_.size() - at >= kChunk) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + at));
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(':'))));
    }
#endif
    unsigned mask = 0;
    for (std::size_t i = 0; i < kChunk && at + i < text_.size(); ++i)
      if (text_[at + i] == ':') mask |= 1u << i;
    return mask;
  }
  std::string_view text_;
  std::size_t next_ = 0, chunk_ = 0;
  unsigned mask_ = 0;
};

// The split itself, over a text without trailing blanks that holds a ":": take(n, piece)
// for each field in turn.
template <typename Take>
SplitEnd SplitPieces(std::string_view text, std::string_view key, Take take) {
  const char* pos = text.data();
  const char* const end = pos + text.size();
  ColonFinder colons(text);
  const char* colon = colons.Next();
  bool keySeen = false;
  for (int count = 1;; ++count) {
    // The final piece (or, in the last slot, all the rest of the text).
    if (colon == nullptr || count == kMaxMessageFields) {
      take(count, std::string_view(pos, static_cast<std::size_t>(end - pos)));
      return {count, keySeen ? count : 0};
    }
    const std::string_view piece(pos, static_cast<std::size_t>(colon - pos));
    take(count, piece);
    if (keySeen) return {count, count};
    keySeen = BeginsWithKey(piece, key);
    pos = colon + 1;
    colon = colons.Next();
  }
}

// The questions asked of the fields of a split, for the shared store and for views alike:
// fields[n] is field n, last the field count.
template <typename Fields>
int FindCountFieldIn(const Fields& fields, int last, std::string_view prefix) {
  for (int n = 1; n <= last; ++n) {
    if (std::string_view(fields[n]).starts_with(prefix)) return n;
  }
  return 0;
}

template <typename Fields>
int TriplesHeldIn(const Fields& fields, int last, int countFieldPos) {
  if (countFieldPos < 1 || countFieldPos > last) return 0;
  const int promised = TripleCount(fields[countFieldPos]);
  const int fieldsAfter = last - countFieldPos;  // recipient k is at +2+3k
  const int held = fieldsAfter >= 2 ? (fieldsAfter - 2) / 3 + 1 : 0;
  return promised < held ? promised : held;
}

template <typename Fields>
std::string_view RecipientFlagIn(const Fields& fields, int last, std::string_view recipient) {
  std::string_view flag = "N";
  for (int m = 1; m <= last; ++m) {
    if (!std::string_view(fields[m]).starts_with("PLAY")) continue;
    for (int f = m + 1; f <= last; ++f) {
      if (TrimTrailingBlanksView(fields[f]) == recipient) {
        flag = f + 1 <= last ? std::string_view(fields[f + 1]) : std::string_view();
        break;
      }
    }
  }
  return flag;
}

int LastField(const PelkMainState& state) { return std::min(state.FieldCount, kMaxMessageFields); }

}  // namespace

void SplitColonFields(PelkMainState& state, std::string_view text, std::string_view key) {
  const std::string_view trimmed = TrimTrailingBlanksView(text);
  state.FieldCount = 0;
  state.FoundField = 0;
  if (std::memchr(trimmed.data(), ':', trimmed.size()) == nullptr) return;
  // The pieces are read from a copy: the text may be held in one of the slots they fill.
  // A held message's text fits the buffer on the stack.
  std::array<char, kSplitBufferBytes> buffer;
  std::string longText;
  std::string_view copy;
  if (trimmed.size() <= buffer.size()) {
    std::memcpy(buffer.data(), trimmed.data(), trimmed.size());
    copy = std::string_view(buffer.data(), trimmed.size());
  } else {
    longText.assign(trimmed);
    copy = longText;
  }
  const SplitEnd end = SplitPieces(copy, key, [&state](int n, std::string_view piece) {
    state.MessageFields[n].assign(piece);
  });
  state.FieldCount = end.count;
  state.FoundField = end.found;
}

void SplitColonFieldViews(std::string_view text, std::string_view key, FieldViews& out) {
  const std::string_view trimmed = TrimTrailingBlanksView(text);
  out.count = out.found = 0;
  if (std::memchr(trimmed.data(), ':', trimmed.size()) == nullptr) return;
  out.field.resize(1);
  const SplitEnd end = SplitPieces(trimmed, key, [&out](int, std::string_view piece) {
    out.field.push_back(piece);
  });
  out.count = end.count;
  out.found = end.found;
}

void SplitAgainWithKey(const FieldViews& whole, std::string_view key, FieldViews& out) {
  out.field = whole.field;
  out.count = whole.count;
  out.found = 0;
  for (int n = 1; n < whole.count; ++n) {
    if (!BeginsWithKey(whole.field[n], key)) continue;
    out.count = out.found = n + 1;
    out.field.resize(static_cast<std::size_t>(n) + 2);
    return;
  }
}

bool BeginsWithKey(std::string_view field, std::string_view key) {
  return field.size() >= key.size() && pc::EqualsIgnoringCase(field.substr(0, key.size()), key);
}

int FindCountField(const FieldViews& fields, std::string_view prefix) {
  return FindCountFieldIn(fields.field, fields.count, prefix);
}

int TriplesHeld(const FieldViews& fields, int countFieldPos) {
  return TriplesHeldIn(fields.field, fields.count, countFieldPos);
}

std::string_view RecipientFlag(const FieldViews& fields, std::string_view recipient) {
  return RecipientFlagIn(fields.field, fields.count, recipient);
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
  for (int n = 1; n <= LastField(state); ++n) {
    if (n > 1) joined += ':';
    const std::string_view field = state.MessageFields[n];
    joined += trim ? TrimBlanksView(field) : field;
  }
  return joined;
}

int FindCountField(const PelkMainState& state, std::string_view prefix) {
  return FindCountFieldIn(state.MessageFields, LastField(state), prefix);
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
  return TriplesHeldIn(state.MessageFields, LastField(state), countFieldPos);
}

std::string RecipientFlag(const PelkMainState& state, std::string_view recipient) {
  return std::string(RecipientFlagIn(state.MessageFields, LastField(state), recipient));
}

}  // namespace pelk

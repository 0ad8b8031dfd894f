// The fields of a game message text: colon-separated, numbered from 1, kept in the shared
// field store MessageFields (slots 1 to 500) with FieldCount and FoundField.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/pelkmain_state.h"

namespace pelk {

constexpr int kMaxMessageFields = kMessageFieldSlots - 1;  // 500

// Splits text (its trailing blanks removed) at every ":" into MessageFields 1..FieldCount.
// A field whose first characters, upper-cased, equal key upper-cased makes the split stop
// one field later; FoundField is then the slot of that following field (0 when none, see
// FoundFieldText). A text without ":" has no fields. A text of more than 500 fields keeps
// the rest of the text, colons included, in slot 500, so joining gives it back whole.
void SplitColonFields(PelkMainState& state, std::string_view text, std::string_view key);
// The text of the field the last split found after its key field; empty when none.
std::string FoundFieldText(const PelkMainState& state);
// MessageFields 1..FieldCount joined with ":"; with trim, each field without its leading
// and trailing blanks.
std::string JoinMessageFields(const PelkMainState& state, bool trim = false);
// Field n of the last split, or the empty text outside 1..FieldCount (slots above it keep
// what earlier splits left there, but they are no field of this text).
const std::string& MessageField(const PelkMainState& state, int n);

// The first field 1..FieldCount that begins with prefix (exactly); 0 when none.
int FindCountField(const PelkMainState& state, std::string_view prefix);
// The triple count of a count field: its decimal digits read in order as one number,
// 0 without digits; saturates rather than overflow.
int TripleCount(std::string_view countField);
// How many of the count field's triples the fields hold: the promised count cut to the
// triples whose recipient field lies within FieldCount.
int TriplesHeld(const PelkMainState& state, int countFieldPos);
// The recipient flag of r: over every field that begins with "PLAY", the field after the
// first later field equal to r (trailing blanks removed); the last such match wins; "N"
// when none.
std::string RecipientFlag(const PelkMainState& state, std::string_view recipient);

// The fields a split gives, as views into the text split rather than copies in the shared
// store: for working out what a text's fields say without touching the store. Field n is
// field[n] for n in 1..count; found is as FoundField.
struct FieldViews {
  std::vector<std::string_view> field{std::string_view()};
  int count = 0;
  int found = 0;
  // As MessageField: empty outside 1..count.
  std::string_view Field(int n) const { return n >= 1 && n <= count ? field[n] : std::string_view(); }
};
// Whether field begins with key, letters compared without regard to case: a split's key.
bool BeginsWithKey(std::string_view field, std::string_view key);
// The split SplitColonFields makes, into views of text (which must outlive them).
void SplitColonFieldViews(std::string_view text, std::string_view key, FieldViews& out);
// The split of the same text with key, from one that met no key field (found 0) and so
// split at every ":": the same fields, cut one field after the first but the last that
// begins with key.
void SplitAgainWithKey(const FieldViews& whole, std::string_view key, FieldViews& out);
// FindCountField, TriplesHeld and RecipientFlag of such fields.
int FindCountField(const FieldViews& fields, std::string_view prefix);
int TriplesHeld(const FieldViews& fields, int countFieldPos);
std::string_view RecipientFlag(const FieldViews& fields, std::string_view recipient);

}  // namespace pelk

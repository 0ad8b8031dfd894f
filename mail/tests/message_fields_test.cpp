// The game message field splitter and joiner, and the readers of triples and flags.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "mail/message_fields.h"
#include "pc/testing/test_machine.h"

namespace pelk {
namespace {

class MessageFieldsTest : public ::testing::Test {
 protected:
  // Copies slots 1 to FieldCount; slot 0 and leftovers above the count stay out of the comparison.
  std::vector<std::string> Fields() const {
    std::vector<std::string> fields;
    for (int n = 1; n <= state.FieldCount; ++n) fields.push_back(state.MessageFields[n]);
    return fields;
  }
  // Declared before state, since members are initialised in order and state is built from this
  // machine.
  pc::testing::TestMachine tm;
  PelkMainState state{tm.machine()};
};

// found is the text of the field after the one that begins with key, or empty when there is none.
struct SplitCase {
  std::string text;
  std::string key;
  std::vector<std::string> fields;
  std::string found;
};

TEST_F(MessageFieldsTest, SplitsAsTheCasesSay) {
  // A text without a colon gives no fields, while a closing colon gives an empty last one. The key
  // matches the start of a field in either case and ends the split one field later, so
  // "V:G:PLAY=:JOHN:Y:MARY:N:" stops at four fields.
  const std::vector<SplitCase> cases = {
      {"A:B:C", "ZZZZZZZ", {"A", "B", "C"}, ""},
      {"A:B:C:", "ZZZZZZZ", {"A", "B", "C", ""}, ""},
      {"A:B:C   ", "ZZZZZZZ", {"A", "B", "C"}, ""},
      {"ABC", "ZZZZZZZ", {}, ""},
      {":", "ZZZZZZZ", {"", ""}, ""},
      {"::", "ZZZZZZZ", {"", "", ""}, ""},
      {"A::B", "ZZZZZZZ", {"A", "", "B"}, ""},
      {"V:G:PLAY=:JOHN:Y:MARY:N:", "PLAY=", {"V", "G", "PLAY=", "JOHN"}, "JOHN"},
      {"V:play=x:JOHN:Y", "PLAY=", {"V", "play=x", "JOHN"}, "JOHN"},
      {"V:G:PLAY=JOHN", "PLAY=", {"V", "G", "PLAY=JOHN"}, ""},
      // The field after the key field is the final piece: it is found all the same.
      {"V:PLAY=:JOHN", "PLAY=", {"V", "PLAY=", "JOHN"}, "JOHN"},
      {"A:zzzzzzz:B:C:D", "ZZZZZZZ", {"A", "zzzzzzz", "B"}, "B"},
  };
  for (const SplitCase& c : cases) {
    // One state serves the whole table, so a field found by an earlier case must not show through
    // in a later one.
    SplitColonFields(state, c.text, c.key);
    EXPECT_EQ(Fields(), c.fields) << c.text;
    EXPECT_EQ(FoundFieldText(state), c.found) << c.text;
  }
}

// The ":"s are found wherever they stand, also where the text is looked at many bytes at a
// time; the store and the views of a split hold the same fields.
TEST_F(MessageFieldsTest, EveryColonSplitsWhereverItStands) {
  for (std::size_t length = 1; length <= 40; ++length) {
    for (std::size_t step = 1; step <= 17; ++step) {
      std::string text(length, 'a');
      std::vector<std::string> expected;
      std::size_t from = 0;
      for (std::size_t at = step - 1; at < length; at += step) {
        text[at] = ':';
        expected.push_back(text.substr(from, at - from));
        from = at + 1;
      }
      if (expected.empty()) continue;
      expected.push_back(text.substr(from));
      SplitColonFields(state, text, "ZZZZZZZ");
      EXPECT_EQ(Fields(), expected) << text;
      FieldViews views;
      SplitColonFieldViews(text, "ZZZZZZZ", views);
      ASSERT_EQ(views.count, state.FieldCount) << text;
      for (int n = 1; n <= views.count; ++n) EXPECT_EQ(views.field[n], expected[n - 1]) << text;
    }
  }
}

// A split that met no key field split at every ":"; cut at another key it is that key's
// split, also for keys at the last field, a text of more than 500 fields and none at all.
TEST_F(MessageFieldsTest, AWholeSplitCutAtAKeyIsThatKeysSplit) {
  std::string many = "A";
  for (int n = 0; n < 520; ++n) many += n == 498 ? ":zzz" : ":f";  // "zzz" in the 500th
  const std::string texts[] = {"A:zzzx:B:C", "A:B:zz", "zz:A", "A:B:C", "A:ZzZ:B", many, "", "x"};
  for (const std::string& text : texts) {
    for (const char* key : {"zz", "ZZZ", "q"}) {
      FieldViews whole, cut, split;
      SplitColonFieldViews(text, "#", whole);
      ASSERT_EQ(whole.found, 0) << text;
      SplitAgainWithKey(whole, key, cut);
      SplitColonFieldViews(text, key, split);
      ASSERT_EQ(cut.count, split.count) << text << " " << key;
      EXPECT_EQ(cut.found, split.found) << text << " " << key;
      for (int n = 1; n <= split.count; ++n) EXPECT_EQ(cut.field[n], split.field[n]) << text;
    }
  }
}

TEST_F(MessageFieldsTest, SplitLeavesSlotsAboveTheCountButReadsNoneOfThem) {
  SplitColonFields(state, "A:B:C:D", "ZZZZZZZZZ");
  SplitColonFields(state, "X:Y", "ZZZZZZZZZ");
  EXPECT_EQ(state.FieldCount, 2);
  // The second split leaves the old slot 3 in place; MessageField answers empty because 3 is above
  // the count of 2.
  EXPECT_EQ(state.MessageFields[3], "C");
  EXPECT_EQ(MessageField(state, 3), "");
}

TEST_F(MessageFieldsTest, JoinGivesTheTextBackWithoutTrailingBlanks) {
  for (std::string text : {"A:B:C", "A::B:", ":", "PELK=1.3:G: x :MESS=1"}) {
    // The two added blanks must be gone after joining, while the inner blanks of " x " stay.
    SplitColonFields(state, text + "  ", "ZZZZZZZZZ");
    EXPECT_EQ(JoinMessageFields(state), text);
  }
  SplitColonFields(state, " A : B ", "ZZZZZZZZZ");
  // With trim set, blanks around each field go too, not just those at the end.
  EXPECT_EQ(JoinMessageFields(state, /*trim=*/true), "A:B");
  state.FieldCount = 0;
  EXPECT_EQ(JoinMessageFields(state), "");
}

TEST_F(MessageFieldsTest, MoreThan500FieldsKeepTheRestInTheLastSlot) {
  std::string text;
  for (int n = 1; n <= 700; ++n) text += (n > 1 ? ":" : "") + std::to_string(n);
  SplitColonFields(state, text, "ZZZZZZZZZ");
  // The 201 numbers from 500 to 700 share the last slot with their colons, which is why joining
  // still gives the full text back.
  EXPECT_EQ(state.FieldCount, 500);
  EXPECT_EQ(state.MessageFields[499], "499");
  EXPECT_TRUE(state.MessageFields[500].starts_with("500:501:"));
  EXPECT_EQ(JoinMessageFields(state), text);
}

TEST_F(MessageFieldsTest, TripleCountReadsEveryDigitAndSaturates) {
  EXPECT_EQ(TripleCount("MESS=3"), 3);
  // Digits are gathered across other characters, so 1 and 2 read as 12.
  EXPECT_EQ(TripleCount("MESS=1X2"), 12);
  EXPECT_EQ(TripleCount("MESS="), 0);
  // A number too large for int stops at INT_MAX instead of overflowing.
  EXPECT_EQ(TripleCount("MESS=99999999999999999999"), INT_MAX);
}

TEST_F(MessageFieldsTest, TriplesReadAfterTheCountField) {
  SplitColonFields(state, "V:G:MESS=2:A:B:hello:A:ALL:hi", "ZZZZZZZZZ");
  const int count = FindCountField(state, "MESS");
  ASSERT_EQ(count, 3);
  EXPECT_EQ(TriplesHeld(state, count), 2);
  EXPECT_EQ(MessageField(state, count + 1), "A");
  EXPECT_EQ(MessageField(state, count + 2), "B");
  EXPECT_EQ(MessageField(state, count + 3), "hello");
  EXPECT_EQ(MessageField(state, count + 5), "ALL");
  // A count beyond the fields is cut to the triples whose recipient the text holds.
  SplitColonFields(state, "V:MESS=9:A:B:x:A:C", "ZZZZZZZZZ");
  // The second triple ends at its recipient C with no text, and still counts; a caller must check
  // that the text field exists.
  EXPECT_EQ(TriplesHeld(state, 2), 2);
  SplitColonFields(state, "V:MESS=65535:A", "ZZZZZZZZZ");
  // A sender alone is no triple, however large the stated count.
  EXPECT_EQ(TriplesHeld(state, 2), 0);
  EXPECT_EQ(FindCountField(state, "MESS="), 2);
  // Unlike the split key, the count field's prefix is matched by case; 0 means not found.
  EXPECT_EQ(FindCountField(state, "mess"), 0);
}

TEST_F(MessageFieldsTest, RecipientFlagTakesTheLastPlayerListThatNamesThem) {
  SplitColonFields(state, "V:PLAY:JOHN:Y:MARY:N", "ZZZZZZZZZ");
  EXPECT_EQ(RecipientFlag(state, "MARY"), "N");
  EXPECT_EQ(RecipientFlag(state, "JOHN"), "Y");
  // A player named in no list gets "N", the same as one listed with that flag.
  EXPECT_EQ(RecipientFlag(state, "PAUL"), "N");
  SplitColonFields(state, "V:PLAY:JOHN:Y:MARY:N:PLAYERS:JOHN:N", "ZZZZZZZZZ");
  // "PLAYERS" begins with PLAY and so counts as a list; it comes later, so its "N" overrides the
  // earlier "Y".
  EXPECT_EQ(RecipientFlag(state, "JOHN"), "N");
  SplitColonFields(state, "V:PLAY=:JOHN", "ZZZZZZZZZ");
  EXPECT_EQ(RecipientFlag(state, "JOHN"), "");  // no field after it
}

}  // namespace
}  // namespace pelk

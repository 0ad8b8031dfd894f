// Player totals from the statistics file, and the shown form of names.
#include <gtest/gtest.h>

#include <string>

#include "config/name_text.h"
#include "config/player_total.h"
#include "config/stat_record.h"
#include "config/tests/config_test_support.h"

namespace pelk {
namespace {

// Building the record through ToBytes pads the name to 25 characters and makes each piece 45
// bytes, so records can simply be joined into a file.
std::string Stat(std::string_view name, std::int16_t total) {
  return StatRecord{std::string(name), total}.ToBytes();
}

class PlayerTotalTest : public ::testing::Test, protected testing::ConfigFixtureMachine {
 protected:
  std::int16_t TotalOf(std::string_view settingValue) {
    state.SettingValue = std::string(settingValue);
    // The 99 is there to be overwritten: a result of 0 then proves that the lookup stored it and
    // did not just leave the field alone.
    state.PlayerTotal = 99;
    LookupPlayerTotal(state);
    return state.PlayerTotal;
  }
};

TEST_F(PlayerTotalTest, RecordLayoutIsNameThenLittleEndianTotal) {
  // As 16 bits, -2 is 0xFFFE, so the low byte FE comes first. A negative total also shows that the
  // sign survives the split into bytes.
  const std::string bytes = Stat("ANN", -2);
  ASSERT_EQ(bytes.size(), 45u);
  EXPECT_EQ(bytes.substr(0, 25), "ANN" + std::string(22, ' '));
  EXPECT_EQ(bytes.substr(25, 2), std::string("\xFE\xFF", 2));
  EXPECT_EQ(bytes.substr(27), std::string(18, '\0'));
}

TEST_F(PlayerTotalTest, NamesMatchTrimmedAndWithoutRegardToCase) {
  // The second record differs from the wanted name by a leading blank and by case, and still wins
  // over the exact spelling after it, because the search stops at the first match.
  tm.WriteFile(kStatFilePath, Stat("OTHER", 5) + Stat(" ann smith", 321) + Stat("ANN SMITH", 7));
  EXPECT_EQ(TotalOf("ANN SMITH" + std::string(16, ' ')), 321);  // the first match
  EXPECT_EQ(TotalOf("NOBODY"), 0);
}

TEST_F(PlayerTotalTest, NegativeTotalsComeBackNegative) {
  tm.WriteFile(kStatFilePath, Stat("LOSER", -1234));
  EXPECT_EQ(TotalOf("LOSER"), -1234);
}

TEST_F(PlayerTotalTest, TrailingFragmentIsNeverRead) {
  // The file has 45 + 45 + 10 = 100 bytes, and 100 / 45 leaves two whole records. The length is
  // given explicitly because the text would otherwise end at its first zero byte.
  tm.WriteFile(kStatFilePath, Stat("A", 1) + Stat("B", 2) + std::string("ZED\x05\x00\x00\x00\x00\x00\x00", 10));
  EXPECT_EQ(TotalOf("B"), 2);
  EXPECT_EQ(TotalOf("ZED"), 0);
}

TEST_F(PlayerTotalTest, BlankNameMatchesTheFirstBlankRecord) {
  // A name of 25 zero bytes is not a blank name.
  const std::string zeroName = std::string(25, '\0') + std::string("\x07\x00", 2) +
                               std::string(18, '\0');
  // Trimming removes blanks but not zero bytes, so the zero name does not equal the trimmed blank
  // one and its 7 is passed over. The first record of 25 blanks supplies 42.
  tm.WriteFile(kStatFilePath, Stat("X", 1) + zeroName + Stat("", 42) + Stat("", 43));
  EXPECT_EQ(TotalOf(std::string(25, ' ')), 42);
}

TEST_F(PlayerTotalTest, MissingFileGivesZeroAndIsCreated) {
  // Opening the file creates it with length 0, so there are no records to read and the initial 0
  // stands.
  EXPECT_EQ(TotalOf("ANYONE"), 0);
  EXPECT_TRUE(tm.Exists(kStatFilePath));
}

TEST(ProperNameTest, FormsNamesForShowing) {
  const struct { std::string stored, shown; } cases[] = {
      {"JOHN SMITH", "John Smith"},
      {"JOHN  SMITH", "John  smith"},            // two blanks: the second word stays lower
      {"ALICE MARSH" + std::string(14, ' '), "Alice Marsh"},
      {"   MADONNA   ", "Madonna"},
      {"JOE PELKSTER", "Joe PELKster"},
      {"JO PELK PELK", "Jo PELK pelk"},           // only the first occurrence
      {"XPELKX Y", "XPELKx Y"},
      {"apelk", "APELK"},
      {"R2-D2 & CO.", "R2-d2 & co."},
      {"", ""},
      {std::string(25, ' '), ""},
  };
  for (const auto& c : cases) {
    // ProperName changes its argument, so it works on a copy here, and both the result and the
    // variable are checked.
    std::string name = c.stored;
    EXPECT_EQ(ProperName(name), c.shown) << '"' << c.stored << '"';
    EXPECT_EQ(name, c.shown);
  }
}

}  // namespace
// Trailing blanks go, whatever the length of their run; other bytes and leading blanks
// stay (a tab or a code 0 is not a blank).
TEST(TrimTest, TrailingBlanksGoAndNothingElse) {
  const struct {
    std::string text, trimmed;
  } cases[] = {
      {"", ""},
      {" ", ""},
      {std::string(1500, ' '), ""},
      {"A", "A"},
      {"  A  ", "  A"},
      {"A" + std::string(7, ' '), "A"},
      {"A" + std::string(8, ' '), "A"},
      {"A" + std::string(1499, ' '), "A"},
      {std::string(9, 'x') + "\t" + std::string(16, ' '), std::string(9, 'x') + "\t"},
      {std::string("B\0", 2) + std::string(15, ' '), std::string("B\0", 2)},
      {"12345678 1234567", "12345678 1234567"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimTrailingBlanks(c.text), c.trimmed) << c.text.size();
  // The last other byte at every place of a run passed over many bytes at a time.
  for (std::size_t at = 0; at < 200; ++at) {
    std::string text(200, ' ');
    text[at] = at % 2 ? '\xA0' : '\x1F';
    EXPECT_EQ(TrimTrailingBlanks(text), text.substr(0, at + 1)) << at;
  }
  EXPECT_EQ(TrimBlanks("  A B  "), "A B");
}

}  // namespace pelk

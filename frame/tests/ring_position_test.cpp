/*
 * Checks how the command line becomes a ring position, from the whole "y,x" text down to the
 * number reader and the rounding it is built on. Very long numbers and values outside 16 bits are
 * included, and a last test covers the upper-casing of keys.
 */
#include "frame/ring_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "frame/extended_keys.h"
#include "pc/keyboard.h"

namespace pelk {
namespace {

struct ParseCase {
  const char* commandLine;
  std::optional<std::pair<int, int>> ring;  // y, x
};

class RingPositionParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RingPositionParse, ReadsYThenAtMostThreeCharactersOfX) {
  const ParseCase& c = GetParam();
  const std::optional<RingPositionState> ring = ParseRingPosition(c.commandLine);
  ASSERT_EQ(ring.has_value(), c.ring.has_value());
  // Both sides are empty here, so there is no position to compare.
  if (!ring) return;
  EXPECT_EQ(ring->y, c.ring->first);
  EXPECT_EQ(ring->x, c.ring->second);
}

// A sign or blank counts towards the three characters of x: "+12" and "4 8" just fit. In "1,2,3" x
// is read from "2,3" and stops at the second comma, giving 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RingPositionParse,
    ::testing::Values(ParseCase{"40,480", {{40, 480}}},
                      ParseCase{"100, 200", {{100, 20}}},  // blank, 2, 0
                      ParseCase{"100,2000", {{100, 200}}},
                      ParseCase{"12.5,7", {{12, 7}}},  // half to even
                      ParseCase{"13.5,7", {{14, 7}}}, ParseCase{"A,B", {{0, 0}}},
                      ParseCase{"100,", {{100, 0}}}, ParseCase{"1,2,3", {{1, 2}}},
                      ParseCase{"   40,480", {{40, 480}}}, ParseCase{"-7.6,+12", {{-8, 12}}},
                      ParseCase{"4 0,4 8", {{40, 48}}},    // blanks inside a number are skipped
                      ParseCase{"99999,1", {{32767, 1}}},  // kept within 16 bits
                      ParseCase{"-99999,1", {{-32768, 1}}},
                      ParseCase{"", std::nullopt}, ParseCase{"     ", std::nullopt},
                      ParseCase{"40 480", std::nullopt}));  // no comma: nothing to read

TEST(DecimalNumber, StopsAtTheFirstCharacterThatCannotBelongToIt) {
  EXPECT_DOUBLE_EQ(ReadDecimalNumber("12.25X7"), 12.25);
  // One sign is taken and the second is no digit, so nothing is read; the result is minus zero,
  // which compares equal to 0.
  EXPECT_DOUBLE_EQ(ReadDecimalNumber("--1"), 0);
  EXPECT_DOUBLE_EQ(ReadDecimalNumber(".5"), 0.5);
  EXPECT_DOUBLE_EQ(ReadDecimalNumber("1.2.3"), 1.2);
}

TEST(DecimalNumber, KeepsAValueForAnyNumberOfDigits) {
  const std::string ones(400, '1');
  // Fraction digits stop being added once the divisor reaches 1e300. With all 400, digits and
  // divisor would both become infinite and their quotient NaN.
  EXPECT_NEAR(ReadDecimalNumber("1." + ones), 1.0 + 1.0 / 9, 1e-12);
  EXPECT_NEAR(ReadDecimalNumber("-0." + std::string(400, '0') + "5"), 0, 1e-300);
  // The whole part has no such limit: 400 digits overflow to infinity, which RoundToInteger then
  // brings down to 32767.
  EXPECT_EQ(ReadDecimalNumber(ones + "." + ones), HUGE_VAL);
  const std::optional<RingPositionState> ring = ParseRingPosition("1." + ones + ",480");
  ASSERT_TRUE(ring.has_value());
  EXPECT_EQ(ring->y, 1);
  EXPECT_EQ(ring->x, 480);
  EXPECT_EQ(ParseRingPosition(ones + "." + ones + ",-" + ones)->y, 32767);
}

TEST(RoundToInteger, KeepsEveryValueWithinSixteenBits) {
  EXPECT_EQ(RoundToInteger(std::nan("")), 0);
  EXPECT_EQ(RoundToInteger(HUGE_VAL), 32767);
  EXPECT_EQ(RoundToInteger(-HUGE_VAL), -32768);
  EXPECT_EQ(RoundToInteger(-0.5), 0);
}

TEST(KeyCase, OnlyOneCharacterKeysAreUpperCased) {
  EXPECT_EQ(UpperCaseKey("k"), "K");
  // The character right after 'z', so a letter range one too wide would change it.
  EXPECT_EQ(UpperCaseKey("{"), "{");
  // Alt-F1 arrives as NUL and 'h'; upper-cased it would read as Up (72).
  EXPECT_EQ(UpperCaseKey(pc::key::Extended(104)), pc::key::Extended(104));
  EXPECT_EQ(UpperCaseKey(""), "");
}

}  // namespace
}  // namespace pelk

/*
 * Feeds terminal bytes to DecodeTerminalKeys and checks both the keys it appends and the number of
 * bytes it takes. With final false, an unfinished sequence or character at the end is not taken,
 * so the caller can offer it again with what follows; with final true, everything must be used up.
 */
#include "pc/backends/terminal_keys.h"

#include <gtest/gtest.h>

#include "pc/keyboard.h"

namespace pc {
namespace {

std::vector<std::string> Decode(std::string_view bytes, bool final = true) {
  std::vector<std::string> keys;
  // The count is checked in every call, so bytes that give no key must still be taken.
  EXPECT_EQ(DecodeTerminalKeys(bytes, final, keys), bytes.size()) << bytes;
  return keys;
}

std::string X(int code) { return key::Extended(code); }

TEST(TerminalKeysTest, SequencesOfTheCommonTerminals) {
  // One key has several spellings: Home comes as [H, OH, [1~ and [7~ after the Esc. A modifier
  // parameter changes nothing here: [1;5A gives the same key as [A.
  const struct {
    const char* bytes;
    std::string key;
  } cases[] = {
      {"\x1b[A", X(key::kUp)},      {"\x1b[B", X(key::kDown)},    {"\x1b[C", X(key::kRight)},
      {"\x1b[D", X(key::kLeft)},    {"\x1bOA", X(key::kUp)},      {"\x1bOD", X(key::kLeft)},
      {"\x1b[H", X(key::kHome)},    {"\x1b[F", X(key::kEnd)},     {"\x1bOH", X(key::kHome)},
      {"\x1bOF", X(key::kEnd)},     {"\x1b[1~", X(key::kHome)},   {"\x1b[4~", X(key::kEnd)},
      {"\x1b[7~", X(key::kHome)},   {"\x1b[8~", X(key::kEnd)},    {"\x1b[2~", X(key::kIns)},
      {"\x1b[3~", X(key::kDel)},    {"\x1b[5~", X(key::kPgUp)},   {"\x1b[6~", X(key::kPgDn)},
      {"\x1bOP", X(key::kF1)},      {"\x1bOQ", X(key::kF2)},      {"\x1b[11~", X(key::kF1)},
      {"\x1b[12~", X(key::kF2)},    {"\x1b[[A", X(key::kF1)},     {"\x1b[[B", X(key::kF2)},
      {"\x1b[15~", X(key::kF5)},    {"\x1b[17~", X(key::kF6)},    {"\x1b[21~", X(key::kF10)},
      {"\x1b[1;5A", X(key::kUp)},   {"\x1b[1;2P", X(key::kF1)},   {"\x1b[Z", X(15)},
      {"\x1bOM", "\r"},
  };
  // The failure message skips the Esc byte, which a terminal would act on.
  for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes), std::vector{c.key}) << c.bytes + 1;
}

TEST(TerminalKeysTest, PlainBytes) {
  EXPECT_EQ(Decode("ab\r\n\x7f\b\t"),
            (std::vector<std::string>{"a", "b", "\r", "\r", "\b", "\b", "\t"}));
  EXPECT_EQ(Decode("\x03"), std::vector<std::string>{"\x03"});
  // The two UTF-8 bytes of é become its one byte in code page 437.
  EXPECT_EQ(Decode("\xC3\xA9"), std::vector<std::string>{"\x82"});
  // The length is given because a plain literal would end at the zero byte.
  EXPECT_EQ(Decode(std::string_view("\0", 1)), std::vector<std::string>{});
}

TEST(TerminalKeysTest, EscIsToldApartFromASequence) {
  // A lone Esc waits for more unless nothing more is coming.
  std::vector<std::string> keys;
  // One byte of two is taken: the Esc stays with the caller.
  EXPECT_EQ(DecodeTerminalKeys("a\x1b", false, keys), 1u);
  EXPECT_EQ(keys, std::vector<std::string>{"a"});
  keys.clear();
  EXPECT_EQ(DecodeTerminalKeys("\x1b[1", false, keys), 0u);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(Decode("\x1b"), std::vector<std::string>{"\x1b"});
  // Esc typed just before another key.
  EXPECT_EQ(Decode("\x1bx"), (std::vector<std::string>{"\x1b", "x"}));
  EXPECT_EQ(Decode("\x1b\x1b[A"), (std::vector<std::string>{"\x1b", X(key::kUp)}));
  // An unfinished sequence that stays unfinished: Esc and what came.
  EXPECT_EQ(Decode("\x1b["), (std::vector<std::string>{"\x1b", "["}));
}

TEST(TerminalKeysTest, UnknownSequencesGiveNoKey) {
  // The sequence is dropped up to its closing ~, so the x after it is a key; in the Esc O x below,
  // the x itself ends the sequence and goes with it.
  EXPECT_EQ(Decode("\x1b[99~x"), std::vector<std::string>{"x"});
  EXPECT_EQ(Decode("\x1b[200~"), std::vector<std::string>{});  // bracketed paste start
  EXPECT_EQ(Decode("\x1bOx"), std::vector<std::string>{});
}

TEST(TerminalKeysTest, AnUnfinishedCharacterWaitsForItsRest) {
  std::vector<std::string> keys;
  EXPECT_EQ(DecodeTerminalKeys("x\xC3", false, keys), 1u);
  EXPECT_EQ(keys, std::vector<std::string>{"x"});
  keys.clear();
  // A return cannot continue the character, so both bytes are taken but only the return gives a
  // key.
  EXPECT_EQ(DecodeTerminalKeys("\xC3\r", false, keys), 2u);  // broken off: dropped
  EXPECT_EQ(keys, std::vector<std::string>{"\r"});
}

}  // namespace
}  // namespace pc

#include "pc/typed_text.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

struct TypedCase {
  const char* utf8;
  std::vector<std::string> keys;
  std::size_t used;
};

TEST(TypedTextTest, CharactersBecomeCodePage437Keys) {
  const TypedCase cases[] = {
      {"aZ 9~", {"a", "Z", " ", "9", "~"}, 5},
      {"\xC3\xA9", {"\x82"}, 2},                 // é
      {"\xC3\x9C\xC2\xA3", {"\x9A", "\x9C"}, 4}, // Ü £
      {"\xE2\x82\xAC" "x", {"x"}, 4},            // € is not in the code page: dropped
      {"\xF0\x9F\x98\x80", {}, 4},               // an emoji: dropped
      {"a\xC3", {"a"}, 1},                       // the rest of é still to come
      {"\x80" "b", {"b"}, 2},                    // a stray continuation byte is skipped
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys;
    EXPECT_EQ(TypedTextToKeys(c.utf8, keys), c.used) << c.utf8;
    EXPECT_EQ(keys, c.keys) << c.utf8;
  }
}

TEST(TypedTextTest, ControlPicturesAreNotTyped) {
  EXPECT_EQ(UnicodeToCp437(U'\u263A'), 0);  // the smiley of byte 1 is not a typed key
  EXPECT_EQ(UnicodeToCp437(U'\u2592'), 0xB1);
}

}  // namespace
}  // namespace pc

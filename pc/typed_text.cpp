#include "pc/typed_text.h"

#include <unordered_map>

#include "pc/font.h"

namespace pc {

namespace {

// The upper half of the code page by Unicode, built once.
const std::unordered_map<char32_t, unsigned char>& UpperHalf() {
  static const auto* map = [] {
    auto* m = new std::unordered_map<char32_t, unsigned char>;
    for (int b = 128; b < 256; ++b) m->emplace(Cp437ToUnicode(static_cast<std::uint8_t>(b)), b);
    return m;
  }();
  return *map;
}

// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that cannot lead one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

unsigned char UnicodeToCp437(char32_t u) {
  if (u >= 32 && u < 127) return static_cast<unsigned char>(u);
  auto it = UpperHalf().find(u);
  return it == UpperHalf().end() ? 0 : it->second;
}

std::size_t DecodeCharacter(std::string_view utf8, char32_t& character) {
  if (utf8.empty()) return 0;
  auto lead = static_cast<unsigned char>(utf8[0]);
  const int length = SequenceLength(lead);
  if (length == 0 || static_cast<std::size_t>(length) > utf8.size()) return 0;
  char32_t u = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    auto c = static_cast<unsigned char>(utf8[k]);
    if ((c & 0xC0) != 0x80) return 0;
    u = (u << 6) | (c & 0x3F);
  }
  character = u;
  return static_cast<std::size_t>(length);
}

std::size_t TypedTextToKeys(std::string_view utf8, std::vector<std::string>& keys) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const int length = SequenceLength(static_cast<unsigned char>(utf8[i]));
    if (length != 0 && i + length > utf8.size()) break;  // wait for the rest of the character
    char32_t u = 0;
    const std::size_t used = DecodeCharacter(utf8.substr(i), u);
    if (used == 0) {  // a stray continuation or invalid byte
      ++i;
      continue;
    }
    i += used;
    if (unsigned char b = UnicodeToCp437(u)) keys.emplace_back(1, static_cast<char>(b));
  }
  return i;
}

}  // namespace pc

#include "pc/backends/terminal_keys.h"

#include <charconv>

#include "pc/typed_text.h"
#include "pc/keyboard.h"

namespace pc {

namespace {

constexpr char kEsc = 0x1B;
constexpr char kDelete = 0x7F;
constexpr int kShiftTab = 15;  // the PC's extended code of Shift+Tab

// The key a final letter names, the same after ESC [ and ESC O (F1..F4 with modifiers come
// as ESC [ 1 ; m P ...); 0 for none.
int LetterKey(char final) {
  switch (final) {
    case 'A': return key::kUp;
    case 'B': return key::kDown;
    case 'C': return key::kRight;
    case 'D': return key::kLeft;
    case 'H': return key::kHome;
    case 'F': return key::kEnd;
    case 'P': return key::kF1;
    case 'Q': return key::kF2;
    case 'R': return key::kF3;
    case 'S': return key::kF4;
    default: return 0;
  }
}

// The key of a CSI sequence (ESC [ params final); 0 for none.
int CsiKey(std::string_view params, char final) {
  if (final == 'Z') return kShiftTab;
  if (final != '~') return LetterKey(final);
  int first = 0;
  std::from_chars(params.data(), params.data() + params.size(), first);
  switch (first) {
    case 1: case 7: return key::kHome;
    case 2: return key::kIns;
    case 3: return key::kDel;
    case 4: case 8: return key::kEnd;
    case 5: return key::kPgUp;
    case 6: return key::kPgDn;
    case 11: case 12: case 13: case 14: case 15: return key::kF1 + first - 11;
    case 17: case 18: case 19: case 20: case 21: return key::kF6 + first - 17;
    default: return 0;
  }
}

// Length of the escape sequence at the front of s (s[0] is ESC) and its key code (0 when
// it names no key we know, -1 when it is a plain Esc); 0 length when s ends inside it.
struct Sequence {
  std::size_t length = 0;
  int code = 0;
};

Sequence ReadSequence(std::string_view s) {
  if (s.size() < 2) return {};
  if (s[1] == 'O') {
    if (s.size() < 3) return {};
    if (s[2] == 'M') return {3, -2};  // keypad Enter
    return {3, LetterKey(s[2])};
  }
  if (s[1] != '[') return {1, -1};  // Esc, then the next byte on its own
  if (s.size() < 3) return {};
  if (s[2] == '[') {  // the Linux console's F1..F5: ESC [ [ A..E
    if (s.size() < 4) return {};
    return {4, s[3] >= 'A' && s[3] <= 'E' ? key::kF1 + (s[3] - 'A') : 0};
  }
  std::size_t i = 2;
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x3F) ++i;  // parameters and intermediates
  if (i == s.size()) return {};
  if (s[i] < 0x40 || s[i] > 0x7E) return {i, 0};  // broken: drop what came so far
  return {i + 1, CsiKey(s.substr(2, i - 2), s[i])};
}

}  // namespace

std::size_t DecodeTerminalKeys(std::string_view bytes, bool final, std::vector<std::string>& keys) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    char c = bytes[i];
    if (c == kEsc) {
      Sequence seq = ReadSequence(bytes.substr(i));
      if (seq.length == 0) {
        if (!final) break;
        seq = {1, -1};  // nothing more came: the Esc key, the rest on its own
      }
      if (seq.code == -1) keys.emplace_back(1, key::kEsc);
      else if (seq.code == -2) keys.emplace_back(1, key::kEnter);
      else if (seq.code > 0) keys.push_back(key::Extended(seq.code));
      i += seq.length;
    } else if (c == '\r' || c == '\n') {
      keys.emplace_back(1, key::kEnter);
      ++i;
    } else if (c == kDelete) {
      keys.emplace_back(1, key::kBackspace);
      ++i;
    } else if (c == 0) {
      ++i;  // Ctrl+Space: a PC gives no key for it
    } else if (static_cast<unsigned char>(c) < 0x20) {
      keys.emplace_back(1, c);  // Tab, Backspace, the Ctrl letters
      ++i;
    } else {
      std::size_t end = i;
      while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) >= 0x20) &&
             bytes[end] != kDelete)
        ++end;
      std::size_t used = TypedTextToKeys(bytes.substr(i, end - i), keys);
      if (i + used < end) {  // an unfinished character
        if (!final && end == bytes.size()) return i + used;  // its rest may still come
        used = end - i;      // it never finished: drop it
      }
      i += used;
    }
  }
  return i;
}

}  // namespace pc

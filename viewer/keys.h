// Keys as the viewer reads them: letters in upper case, extended keys told by their code.
#pragma once

#include <string>
#include <string_view>

#include "pc/keyboard.h"

namespace pelk::viewer {

std::string UpperCase(std::string_view text);
inline bool IsExtended(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }
// The code of an extended key, or -1.
inline int ExtendedCode(std::string_view key) {
  return IsExtended(key) ? static_cast<unsigned char>(key[1]) : -1;
}
inline bool IsKey(std::string_view key, char c) { return key.size() == 1 && key[0] == c; }
// A key with its letters in upper case (an extended key unchanged).
inline std::string UpperKey(std::string_view key) {
  return IsExtended(key) ? std::string(key) : UpperCase(key);
}
// Waits for a key and returns it in upper case.
std::string WaitUpperKey(pc::Keyboard& keyboard);

}  // namespace pelk::viewer

/*
 * Reads keys by polling and recognises extended ones through a code table in the program state,
 * which FillExtendedKeyCodes must fill before IsExtendedKey can match them.
 */
#include "frame/extended_keys.h"

#include <array>

#include "pc/dos_name.h"
#include "pc/keyboard.h"

namespace pelk {
namespace {

// In the order of the ExtendedKey slots.
constexpr std::array<int, 10> kExtendedKeyCodes = {
    pc::key::kLeft, pc::key::kRight, pc::key::kUp,   pc::key::kDown, pc::key::kHome,
    pc::key::kEnd,  pc::key::kPgUp,  pc::key::kPgDn, pc::key::kIns,  pc::key::kDel};

}  // namespace

void FillExtendedKeyCodes(PelkMainState& state) {
  for (std::size_t i = 0; i < kExtendedKeyCodes.size(); ++i)
    state.ExtendedKeyCodes[i] = static_cast<char>(kExtendedKeyCodes[i]);
}

std::string UpperCaseKey(std::string key) {
  if (key.size() == 1) key[0] = pc::UpperAscii(key[0]);
  return key;
}

std::string PollKey(PelkMainState& state) { return UpperCaseKey(state.Pc.keyboard.Poll()); }

std::string WaitForKey(PelkMainState& state) {
  for (;;) {
    // An empty string means that no key was waiting, so the loop polls again at once.
    std::string key = PollKey(state);
    if (!key.empty()) return key;
  }
}

bool IsExtendedKey(const PelkMainState& state, std::string_view key, ExtendedKey which) {
  // The length test comes first so that key[1] is not read from an empty or one-character key.
  return IsTwoCharacterKey(key) && key[1] == state.ExtendedKeyCodes[static_cast<int>(which)];
}

}  // namespace pelk

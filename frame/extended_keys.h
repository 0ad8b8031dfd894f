// Keys as the configuration program reads them: polled, one-character keys upper-cased,
// extended keys recognised by their second character against the ExtendedKeyCodes.
#pragma once

#include <string>
#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

// Slots of PelkMainState::ExtendedKeyCodes.
enum class ExtendedKey { Left, Right, Up, Down, Home, End, PgUp, PgDn, Ins, Del };

// Fills the ExtendedKeyCodes with the second characters of the ten extended keys.
void FillExtendedKeyCodes(PelkMainState& state);

// Upper-cases a one-character key. A two-character key is left alone: upper-casing its code
// would turn other extended keys into Up, Down or Del (Alt-F1 would act as Up).
std::string UpperCaseKey(std::string key);

// Polls the keyboard once: "" when no key waits, else the key as UpperCaseKey leaves it.
std::string PollKey(PelkMainState& state);
// Polls until a key comes.
std::string WaitForKey(PelkMainState& state);

// True when key is the two-character code of the given extended key.
bool IsExtendedKey(const PelkMainState& state, std::string_view key, ExtendedKey which);
inline bool IsTwoCharacterKey(std::string_view key) { return key.size() == 2; }

}  // namespace pelk

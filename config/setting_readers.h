// The single settings (current player, sound option) and the directory settings.
#pragma once

#include "config/pelkmain_state.h"

namespace pelk {

// SettingValue = data positions 1-25 of the first kind A record, SettingRecNo its number;
// 25 blanks and 0 when there is none.
void LoadCurrentPlayer(PelkMainState& state);
// Likewise from the last kind O record.
void LoadSoundSetting(PelkMainState& state);
// DirectorySettings from the last L, M, P and Q records, trailing blanks removed; a kind
// with no record keeps its earlier value.
void LoadDirectorySettings(PelkMainState& state);

}  // namespace pelk

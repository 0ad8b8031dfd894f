// The configuration editors that the menu's action rows run. Each draws its own screen over
// the clean backdrop, works on the shared state and returns to the menu after clearing the
// screen to the backdrop again.
#pragma once

#include "config/pelkmain_state.h"

namespace pelk {

void EditLocalBbsList(PelkMainState& state);
void EditNationalBbsList(PelkMainState& state);
void EditKnownPlayerList(PelkMainState& state);
void EditHomePlayerList(PelkMainState& state);
void EditExecList(PelkMainState& state);
void EditFaceList(PelkMainState& state);
void EditPackerList(PelkMainState& state);
void EditUnpackerList(PelkMainState& state);
void SelectCurrentPlayer(PelkMainState& state);
void ChooseSoundOption(PelkMainState& state);

// Which directory setting EditDirectorySetting works on.
constexpr int kMailDownloadSetting = 1;
constexpr int kMailUploadSetting = 2;
constexpr int kFaceDirSetting = 3;
constexpr int kGamesDirSetting = 4;
void EditDirectorySetting(PelkMainState& state, int which);

// The current player's name and total at the foot of the screen, the total capped at 9999.
void ShowPlayerStatusLine(PelkMainState& state);

}  // namespace pelk

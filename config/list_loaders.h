// The eight list loaders: each fills the PickerList with the live entries of one kind as
// fixed-width display lines, with the record number of each.
#pragma once

#include "config/pelkmain_state.h"

namespace pelk {

void LoadLocalBbsList(PelkMainState& state);     // kind E, 100, 41 columns
void LoadNationalBbsList(PelkMainState& state);  // kind T, 100, 62 columns
void LoadExecList(PelkMainState& state);         // kind I, 100, 70 columns
void LoadKnownPlayerList(PelkMainState& state);  // kind R, 400, 25 columns
void LoadFaceList(PelkMainState& state);         // kind C, 410, 34 columns
void LoadPackerList(PelkMainState& state);       // kind N, 10, 40 columns
void LoadHomePlayerList(PelkMainState& state);   // kind B, 10, 25 columns
void LoadUnpackerList(PelkMainState& state);     // kind S, 10, 40 columns

}  // namespace pelk

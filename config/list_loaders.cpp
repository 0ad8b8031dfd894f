// The eight list loaders: one fill of the PickerList, each with its list kind.
#include "config/list_loaders.h"

#include "config/list_lines.h"

namespace pelk {

void LoadLocalBbsList(PelkMainState& state) { FillPickerList(state, LocalBbsListKind()); }
void LoadNationalBbsList(PelkMainState& state) { FillPickerList(state, NationalBbsListKind()); }
void LoadExecList(PelkMainState& state) { FillPickerList(state, ExecListKind()); }
void LoadKnownPlayerList(PelkMainState& state) { FillPickerList(state, KnownPlayerListKind()); }
void LoadFaceList(PelkMainState& state) { FillPickerList(state, FaceListKind()); }
void LoadPackerList(PelkMainState& state) { FillPickerList(state, PackerListKind()); }
void LoadHomePlayerList(PelkMainState& state) { FillPickerList(state, HomePlayerListKind()); }
void LoadUnpackerList(PelkMainState& state) { FillPickerList(state, UnpackerListKind()); }

}  // namespace pelk

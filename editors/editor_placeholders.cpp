// Placeholders for the editors not built yet: each records its call and returns at once.
// A real editor replaces its line here, in its own file, without any change to the menu.
#include <string>
#include <vector>

#include "editors/editor_call_log.h"
#include "editors/editors.h"

namespace pelk {
namespace {

std::vector<EditorCall>& CallLog() {
  static std::vector<EditorCall> log;
  return log;
}

void Record(const PelkMainState& state, std::string routine) {
  CallLog().push_back({std::move(routine), state.PickerList.Count});
}

}  // namespace

const std::vector<EditorCall>& EditorCallLog() { return CallLog(); }
void ClearEditorCallLog() { CallLog().clear(); }

void EditLocalBbsList(PelkMainState& state) { Record(state, "EditLocalBbsList"); }
void EditNationalBbsList(PelkMainState& state) { Record(state, "EditNationalBbsList"); }
void EditKnownPlayerList(PelkMainState& state) { Record(state, "EditKnownPlayerList"); }
void EditHomePlayerList(PelkMainState& state) { Record(state, "EditHomePlayerList"); }
void EditExecList(PelkMainState& state) { Record(state, "EditExecList"); }
void EditFaceList(PelkMainState& state) { Record(state, "EditFaceList"); }
void EditPackerList(PelkMainState& state) { Record(state, "EditPackerList"); }
void EditUnpackerList(PelkMainState& state) { Record(state, "EditUnpackerList"); }
void SelectCurrentPlayer(PelkMainState& state) { Record(state, "SelectCurrentPlayer"); }
void ChooseSoundOption(PelkMainState& state) { Record(state, "ChooseSoundOption"); }
void EditDirectorySetting(PelkMainState& state, int which) {
  Record(state, "EditDirectorySetting " + std::to_string(which));
}

}  // namespace pelk

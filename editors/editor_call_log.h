// The record of editor calls kept by the placeholder editors, so that a test can see which
// editor a menu row ran and with what state.
#pragma once

#include <string>
#include <vector>

namespace pelk {

struct EditorCall {
  std::string routine;  // "EditDirectorySetting 3", "EditExecList" ...
  int pickerCount = 0;  // PickerList.Count at the call
};

// Every call of a placeholder editor since the last ClearEditorCallLog, oldest first.
const std::vector<EditorCall>& EditorCallLog();
void ClearEditorCallLog();

}  // namespace pelk

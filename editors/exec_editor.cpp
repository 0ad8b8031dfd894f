// The game programs (kind I): name, run command, directory and the flag shown under "Cmd".
// A deleted program keeps none of its fields.
#include "config/config_file.h"
#include "config/list_loaders.h"
#include "config/setting_readers.h"
#include "editors/editors.h"
#include "editors/list_editor.h"

namespace pelk {
namespace {

constexpr int kBoxColour = 9;

const ListEditorSpec& ExecEditor() {
  static const ListEditorSpec spec = {
      .kind = kind::kGameProgram,
      .limit = 100,
      .prepare = LoadDirectorySettings,  // the default game directory offered by Add
      .loadList = LoadExecList,
      .window = {40, 5, 349, 625},
      .title = {"Add/Edit/Delete PELK Exec", 6, 26},
      .footer = {"Select item from list (PG-Up/Down)", 24, 23},
      .header = {"< PELK Name        > <Run   >     < Directory For PELK\\Compatible > Cmd", 8, 7},
      .firstListRow = 9,
      .numberColumn = 3,
      .textColumn = 7,
      .legendRow = 19,
      .legendColumn = 24,
      .legend = {"Add new PELK Exec", "Edit existing PELK Exec", "Delete existing PELK Exec"},
      .keyWidth = 20,
      .deleteNeedsKey = false,
      .deleteKeeps = 0,
      .editKeepsLine = false,
      .fields = {{1, 2, 20, 7, kBoxColour},
                 {22, 22, 8, 28, kBoxColour},
                 {35, 30, 33, 41, kBoxColour, {}, false, true, FieldCheck::Directory},
                 {70, 63, 1, 76, kBoxColour, "Y", /*escEndsEdit=*/true, true, FieldCheck::CmdFlag}},
  };
  return spec;
}

}  // namespace

void EditExecList(PelkMainState& state) { RunListEditor(state, ExecEditor()); }

}  // namespace pelk

// The known players (kind R, paged) and the home players (kind B), one 25-character name each.
// The home player who is the current player cannot be deleted.
#include "config/config_file.h"
#include "config/list_loaders.h"
#include "config/setting_readers.h"
#include "editors/editors.h"
#include "editors/list_editor.h"
#include "editors/screen_text.h"
#include "frame/backdrop.h"
#include "frame/framed_box.h"

namespace pelk {
namespace {

constexpr int kNameWidth = 25;
constexpr int kBoxColour = 15;

// What the two editors do not share.
struct PlayerScreen {
  char kind;
  int limit;
  void (*prepare)(PelkMainState&);
  void (*loadList)(PelkMainState&);
  TextAt title, footer;
  int numberColumn;
  std::string_view addLegend;
  bool (*refuseDelete)(ListEditor&);
};

ListEditorSpec PlayerEditor(const PlayerScreen& screen) {
  return {
      .kind = screen.kind,
      .limit = screen.limit,
      .prepare = screen.prepare,
      .loadList = screen.loadList,
      .window = {40, 125, 330, 500},
      .title = screen.title,
      .footer = screen.footer,
      .header = {"< Player name           >", 7, 28},
      .firstListRow = 8,
      .numberColumn = screen.numberColumn,
      .textColumn = 28,
      .legendRow = 19,
      .legendColumn = 24,
      .legend = {screen.addLegend, "Edit existing player", "Delete existing player"},
      .keyWidth = kNameWidth,
      .deleteNeedsKey = true,
      .deleteKeeps = kNameWidth,
      .editKeepsLine = false,
      .fields = {{1, 2, kNameWidth, 28, kBoxColour, {}, /*escEndsEdit=*/true}},
      .refuseDelete = screen.refuseDelete,
  };
}

// The current player's own line (the same 25 characters) is refused with a box that waits
// for Enter.
bool RefuseCurrentPlayer(ListEditor& editor) {
  PelkMainState& state = editor.state();
  if (editor.SelectedLine() != state.SettingValue) return false;
  ClearToBackdrop(state);
  DrawRing(state, kRingColour);
  DrawFramedBox(state, 120, 125, 200, 500, 15, "INVALID! Cannot delete current player.",
                "Press <ENTER> To Continue.", 11, 22, 13, 28, 0, 0);
  state.Pc.speaker.Beep();
  WaitForEnter(state);
  return true;
}

const ListEditorSpec& KnownPlayerEditor() {
  static const ListEditorSpec spec = PlayerEditor(
      {kind::kKnownPlayer, 400, nullptr, LoadKnownPlayerList, {"Add/Edit/Delete known players", 5, 26},
       {"Select item from list (PG-Up/Down)", 23, 23}, 24, "Add new valid player", nullptr});
  return spec;
}

const ListEditorSpec& HomePlayerEditor() {
  static const ListEditorSpec spec = PlayerEditor(
      {kind::kHomePlayer, 10, LoadCurrentPlayer, LoadHomePlayerList,
       {"Add/Edit/Delete home players", 5, 26}, {"Select item from list", 23, 30}, 25,
       "Add new home player", RefuseCurrentPlayer});
  return spec;
}

}  // namespace

void EditKnownPlayerList(PelkMainState& state) { RunListEditor(state, KnownPlayerEditor()); }
void EditHomePlayerList(PelkMainState& state) { RunListEditor(state, HomePlayerEditor()); }

}  // namespace pelk

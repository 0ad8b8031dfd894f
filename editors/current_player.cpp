// The choice of the current player among the home players. A change answers the outstanding
// mail of the player who was current, and only a run that completed makes the new player
// current: until then the kind A record names the player who was, so that a failed run, or
// a program that ends or is killed while the run works or waits, leaves that player current
// and choosing the new player again repeats the run.
#include "config/config_file.h"
#include "config/list_loaders.h"
#include "config/setting_readers.h"
#include "editors/choice_list.h"
#include "editors/editors.h"
#include "editors/holding_file.h"
#include "editors/screen_text.h"
#include "editors/single_setting_write.h"
#include "frame/backdrop.h"
#include "frame/framed_box.h"
#include "mail/outstanding_mail.h"

namespace pelk {
namespace {

constexpr int kNameWidth = 25;

void SetUpScreen(PelkMainState& state) {
  LoadHomePlayerList(state);
  LoadCurrentPlayer(state);
  ClearToBackdrop(state);
  DrawRing(state, kRingColour);
  DrawFramedBox(state, 40, 125, 330, 500, 15, "Select current player", "Select item from list", 5,
                30, 23, 30, 0, 0);
  PrintAt(state, 7, 28, 7, "< Player name           >");
  PrintAt(state, 19, 20, 15, "Current player ");
  state.Pc.screen.SetColour(11, 0);
  state.Pc.screen.Print(state.SettingValue);
  PrintAt(state, 20, 20, 13, "Any outstanding mail will be written");
  PrintAt(state, 21, 20, 13, "before the current player is changed");
  state.PickerList.Highlight = 1;
  DrawChoiceRows(state);
}

void ChangeCurrentPlayer(PelkMainState& state) {
  const std::string name = FixedWidth(state.PickerList.Lines[state.PickerList.Highlight], kNameWidth);
  if (name == state.SettingValue) return;
  WriteMailRereadNotice(state);
  const int recordNumber = state.SettingRecNo;  // the run reloads the shared state
  ClearToBackdrop(state);
  if (ProcessOutstandingMail(state) != MailRunResult::Failed)
    WriteSingleSetting(state, kind::kCurrentPlayer, name, recordNumber);
  LoadCurrentPlayer(state);
  ClearToBackdrop(state);
  state.Pc.screen.SetViewport(1, pc::kTextRows);
  SetUpScreen(state);
}

}  // namespace

void SelectCurrentPlayer(PelkMainState& state) {
  SetUpScreen(state);
  RunChoiceKeys(state, [&] { ChangeCurrentPlayer(state); });
  ClearToBackdrop(state);
  ShowPlayerStatusLine(state);
  // The status line becomes part of the clean backdrop and stays on every later screen.
  state.Pc.screen.CopyPage(0, kCleanBackdropPage);
}

}  // namespace pelk

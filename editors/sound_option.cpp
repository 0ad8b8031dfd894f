// The sound option (kind O): one of ten lines, stored each time Enter is pressed.
#include <array>

#include "config/config_file.h"
#include "config/setting_readers.h"
#include "editors/choice_list.h"
#include "editors/editors.h"
#include "editors/screen_text.h"
#include "editors/single_setting_write.h"
#include "frame/backdrop.h"
#include "frame/framed_box.h"

namespace pelk {
namespace {

constexpr std::string_view kReserved = "Reserved (No Sound)";
// The reserved rows share one text, so the stored record cannot tell which of them was picked.
constexpr std::array<std::string_view, kChoiceRows> kSoundOptions = {
    "PC Sound ON", "PC Sound OFF", kReserved, kReserved, kReserved,
    kReserved,     kReserved,      kReserved, kReserved, kReserved};
constexpr int kOptionWidth = 25;
constexpr int kSettingRow = 21, kSettingColumn = 28, kSettingColour = 14;

void ShowSetting(PelkMainState& state) {
  PrintAt(state, kSettingRow, kSettingColumn, kSettingColour, state.SettingValue);
}

}  // namespace

// The setting is loaded before the frame is drawn because ShowSetting prints it from SettingValue.
// The highlight starts on row 1 whatever option is stored.
void ChooseSoundOption(PelkMainState& state) {
  ClearToBackdrop(state);
  DrawRing(state, kRingColour);
  LoadSoundSetting(state);
  // PickerList lines are used from 1, the option array from 0.
  for (int i = 1; i <= kChoiceRows; ++i) state.PickerList.Lines[i] = std::string(kSoundOptions[i - 1]);
  state.PickerList.Count = kChoiceRows;
  DrawFramedBox(state, 40, 125, 330, 500, 15, "Select sound option", "Select item from list", 5, 30,
                23, 30, 0, 0);
  PrintAt(state, 7, 28, 7, "< Sound option          >");
  PrintAt(state, 19, 28, 15, "Current sound option");
  ShowSetting(state);
  state.PickerList.Highlight = 1;
  DrawChoiceRows(state);
  // Enter runs this step and the list stays open, so it may run several times before the screen is
  // cleared.
  RunChoiceKeys(state, [&] {
    const std::string option = state.PickerList.Lines[state.PickerList.Highlight].substr(0, kOptionWidth);
    WriteSingleSetting(state, kind::kSoundOption, option, state.SettingRecNo);
    // The number returned by the write is not kept, so SettingRecNo has to come from this reload:
    // after a first Enter that appends, the next one must rewrite that record instead of appending
    // another. The reload also supplies the text that ShowSetting prints.
    LoadSoundSetting(state);
    ShowSetting(state);
  });
  ClearToBackdrop(state);
}

}  // namespace pelk

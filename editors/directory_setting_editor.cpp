// The four directory settings: the mail download, mail upload and default game directories
// can be set to an existing directory on a drive; the face directory is only shown.
#include <array>

#include "config/config_file.h"
#include "config/name_text.h"
#include "config/setting_readers.h"
#include "editors/editors.h"
#include "editors/normalise_directory.h"
#include "editors/screen_text.h"
#include "editors/single_setting_write.h"
#include "frame/backdrop.h"
#include "frame/directory_is_valid.h"
#include "frame/edit_field.h"
#include "frame/framed_box.h"
#include "pc/keyboard.h"

namespace pelk {
namespace {

// The member pointers let one table row pick both a setting and its record number out of the
// loaded DirectorySettings, so a single routine serves the whole table.
struct DirectoryScreen {
  std::string DirectorySettingsState::*setting;
  int DirectorySettingsState::*recordNumber;
  char kind;  // 0: never stored
  std::string_view title;
  std::string_view footer;
  std::string_view kindWord;
};

constexpr std::string_view kOlrFooter = "Use settings from you OLR and comms s/w";
// Rows must stay in the order of the setting constants, because the editor takes row which - 1:
// kGamesDirSetting is 4 and picks index 3.
const std::array<DirectoryScreen, 4> kDirectoryScreens = {{
    {&DirectorySettingsState::DownloadDir, &DirectorySettingsState::DownloadDirRecNo,
     kind::kDownloadDir, "  BBS Mail Download", kOlrFooter, "DOWNLOAD"},
    {&DirectorySettingsState::UploadDir, &DirectorySettingsState::UploadDirRecNo, kind::kUploadDir,
     "   BBS Mail Upload", kOlrFooter, "UPLOAD"},
    {&DirectorySettingsState::FaceDir, &DirectorySettingsState::FaceDirRecNo, 0, "      PELK Face",
     "Sorry, this directory cannot be changed.", "FACE"},
    {&DirectorySettingsState::GamesDir, &DirectorySettingsState::GamesDirRecNo, kind::kGamesDir,
     "   PELK Default Exec", "Normally C:\\PELK\\", "GAMES"},
}};

constexpr int kOfferedWidth = 40;
constexpr int kFieldRow = 10, kFieldColumn = 21, kFieldWidth = 38;
constexpr std::string_view kFieldExtra = ":";
constexpr int kFaceSeconds = 3, kRefusalSeconds = 4;

// A refusal draws this same box with another footer, so each turn of the edit loop draws it again
// to bring the usual footer back.
void DrawDirectoryBox(PelkMainState& state, std::string_view title, std::string_view footer) {
  DrawFramedBox(state, 80, 125, 185, 500, 15, title, footer, 8, 29, 12, 19, 0, 0);
}

}  // namespace

// A number outside 1 to 4 returns before anything is loaded or drawn, which keeps the table index
// within 0 to 3.
void EditDirectorySetting(PelkMainState& state, int which) {
  if (which < kMailDownloadSetting || which > kGamesDirSetting) return;
  const DirectoryScreen& screen = kDirectoryScreens[which - 1];
  LoadDirectorySettings(state);
  ClearToBackdrop(state);
  DrawRing(state, kRingColour);
  const std::string setting = state.DirectorySettings.*screen.setting;
  // Taken from the same load as the setting, so that the write at the end goes with the record
  // number that belongs to it.
  const int recordNumber = state.DirectorySettings.*screen.recordNumber;
  // Every try starts again from the stored setting. A longer one is offered whole.
  std::string offered = setting;
  if (static_cast<int>(offered.size()) < kOfferedWidth) offered.resize(kOfferedWidth, ' ');

  // The face directory leaves here, before the edit loop, so its kind of 0 never reaches
  // WriteSingleSetting.
  if (which == kFaceDirSetting) {
    state.Pc.speaker.Beep();
    DrawDirectoryBox(state, screen.title, screen.footer);
    PrintAt(state, kFieldRow, kFieldColumn, 11, setting);
    state.Pc.keyboard.WaitSecondsOrKey(kFaceSeconds);
    ClearToBackdrop(state);
    return;
  }
  for (;;) {
    DrawDirectoryBox(state, screen.title, screen.footer);
    EditField(state, kFieldRow, kFieldColumn, kFieldWidth, offered, kFieldExtra);
    NormaliseDirectory(state);
    // Only a result of 1 ends the loop, for Esc as well: the value in the field must pass before
    // the screen is left.
    if (DirectoryIsValid(state, state.FieldValue) == 1) break;
    state.Pc.speaker.Beep();
    DrawDirectoryBox(state, screen.title,
                     "DRIVE must be specified (e.g. C:\\" + std::string(screen.kindWord) + ")");
    state.Pc.keyboard.WaitSecondsOrKey(kRefusalSeconds);
  }
  // Esc skips the write. Otherwise the blanks that padded the field are trimmed before the value
  // is stored.
  if (state.FieldExit != kFieldExitEsc)
    WriteSingleSetting(state, screen.kind, TrimTrailingBlanks(state.FieldValue), recordNumber);
  ClearToBackdrop(state);
}

}  // namespace pelk

// The single settings (first A, last O) and the directory settings (last L, M, P, Q).
#include "config/setting_readers.h"

#include "config/config_file.h"
#include "config/name_text.h"

namespace pelk {

namespace {

constexpr int kSettingWidth = 25;

enum class Take { First, Last };

// The blanks and the zero are stored before the scan, so they are what remains when no record
// matches. Both settings share SettingValue and SettingRecNo, so each load replaces the result of
// the one before.
void LoadSetting(PelkMainState& state, char settingKind, Take take) {
  state.SettingValue = std::string(kSettingWidth, ' ');
  state.SettingRecNo = 0;
  ScanConfigFile(state.Pc, [&](std::int64_t recordNumber, const ConfigRecord& record) {
    if (record.Kind != settingKind) return;
    // SettingRecNo doubles as the mark for "already found", which works because record numbers
    // start at 1. Take::Last skips this test, so each later match overwrites the earlier one.
    if (take == Take::First && state.SettingRecNo != 0) return;
    state.SettingValue = record.Field(1, kSettingWidth);
    state.SettingRecNo = static_cast<int>(recordNumber);
  });
}

}  // namespace

void LoadCurrentPlayer(PelkMainState& state) {
  LoadSetting(state, kind::kCurrentPlayer, Take::First);
}

void LoadSoundSetting(PelkMainState& state) {
  LoadSetting(state, kind::kSoundOption, Take::Last);
}

void LoadDirectorySettings(PelkMainState& state) {
  DirectorySettingsState& dirs = state.DirectorySettings;
  // The members are references into state.DirectorySettings, so storing through a target changes
  // the state itself.
  struct Target {
    char kind;
    std::string& path;
    int& recNo;
  };
  const Target targets[] = {
      {kind::kDownloadDir, dirs.DownloadDir, dirs.DownloadDirRecNo},
      {kind::kUploadDir, dirs.UploadDir, dirs.UploadDirRecNo},
      {kind::kFaceDir, dirs.FaceDir, dirs.FaceDirRecNo},
      {kind::kGamesDir, dirs.GamesDir, dirs.GamesDirRecNo},
  };
  ScanConfigFile(state.Pc, [&](std::int64_t recordNumber, const ConfigRecord& record) {
    for (const Target& target : targets) {
      if (record.Kind != target.kind) continue;
      // The whole data part is taken here, not just the first 25 positions as for the single
      // settings.
      target.path = TrimTrailingBlanks(record.Data);
      target.recNo = static_cast<int>(recordNumber);
    }
  });
}

}  // namespace pelk

// The single settings and the directory settings.
#include <gtest/gtest.h>

#include "config/setting_readers.h"
#include "config/tests/config_test_support.h"

namespace pelk {
namespace {

using testing::Rec;

class SettingReadersTest : public ::testing::Test, protected testing::ConfigFixtureMachine {};

TEST_F(SettingReadersTest, NoCurrentPlayerGivesBlanksAndRecordZero) {
  WriteConfig({Rec('B', "NHOME")});
  // Leftovers from an earlier load are put in place to show that a scan without a match still
  // resets both fields.
  state.SettingValue = "OLD";
  state.SettingRecNo = 9;
  LoadCurrentPlayer(state);
  EXPECT_EQ(state.SettingValue, std::string(25, ' '));
  EXPECT_EQ(state.SettingRecNo, 0);
}

TEST_F(SettingReadersTest, FirstCurrentPlayerAndLastSoundOptionWin) {
  // The name and its blanks fill exactly 25 positions, so TAIL starts at position 26 and must be
  // cut off. The second A record checks that the first is kept, and the first O record that the
  // last replaces it.
  WriteConfig({Rec('B', "NHOME"), Rec('A', "FIRST PLAYER" + std::string(13, ' ') + "TAIL"),
               Rec('O', "SOUND ON"), Rec('A', "SECOND"), Rec('O', "SOUND OFF")});
  LoadCurrentPlayer(state);
  EXPECT_EQ(state.SettingValue, "FIRST PLAYER" + std::string(13, ' '));
  EXPECT_EQ(state.SettingRecNo, 2);
  LoadSoundSetting(state);  // replaces the player
  EXPECT_EQ(state.SettingValue, "SOUND OFF" + std::string(16, ' '));
  EXPECT_EQ(state.SettingRecNo, 5);
}

TEST_F(SettingReadersTest, DirectoriesComeFromTheLastRecordOfEachKind) {
  // The two Q records are numbers 2 and 5, and the later one must win. The lower-case q between
  // them is another kind and must not count.
  WriteConfig({Rec('L', "C:\\DOWN\\"), Rec('Q', "C:\\OLDGAME\\"), Rec('M', "  C:\\UP\\"),
               Rec('q', "C:\\LOWER\\"), Rec('Q', "C:\\GAMES\\")});
  // With no P record in the file, this path and its number must both survive, so they are set to
  // values the file does not hold.
  state.DirectorySettings.FaceDir = "C:\\EARLIER\\";
  state.DirectorySettings.FaceDirRecNo = 4;
  LoadDirectorySettings(state);
  const DirectorySettingsState& dirs = state.DirectorySettings;
  EXPECT_EQ(dirs.DownloadDir, "C:\\DOWN\\");  // eight characters, trailing blanks gone
  EXPECT_EQ(dirs.DownloadDirRecNo, 1);
  EXPECT_EQ(dirs.UploadDir, "  C:\\UP\\");  // leading blanks stay
  EXPECT_EQ(dirs.UploadDirRecNo, 3);
  EXPECT_EQ(dirs.GamesDir, "C:\\GAMES\\");
  EXPECT_EQ(dirs.GamesDirRecNo, 5);
  EXPECT_EQ(dirs.FaceDir, "C:\\EARLIER\\");  // no kind P record: kept
  EXPECT_EQ(dirs.FaceDirRecNo, 4);
}

// With no records to scan, the two loaders differ: the directories keep what they had, while the
// single setting has been reset to blanks and 0 beforehand.
TEST_F(SettingReadersTest, MissingFileChangesNoDirectory) {
  state.DirectorySettings.GamesDir = "C:\\G\\";
  LoadDirectorySettings(state);
  EXPECT_EQ(state.DirectorySettings.GamesDir, "C:\\G\\");
  LoadSoundSetting(state);
  EXPECT_EQ(state.SettingValue, std::string(25, ' '));
  EXPECT_EQ(state.SettingRecNo, 0);
}

}  // namespace
}  // namespace pelk

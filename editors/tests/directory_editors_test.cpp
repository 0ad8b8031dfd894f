// The directory settings editor and the directory and flag fields of the game program editor:
// a directory must name an existing directory on a drive and is refused with a beep and a
// message until it does.
#include <gtest/gtest.h>

#include "editors/editors.h"
#include "editors/normalise_directory.h"
#include "editors/tests/editor_fixture.h"

namespace pelk {
namespace {

using testing::Data;
using testing::Record;

// The folders made here are the ones that typed directories must match to be accepted.
class DirectoryEditorTest : public testing::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    tm_.MakeFolder("C:\\MAIL");
    tm_.MakeFolder("C:\\GAMES");
  }
  void Directory(int which, std::string_view keys) {
    RunToEnd(keys, [&] { EditDirectorySetting(state(), which); });
  }
};

// The cases cover blanks on both sides, a backslash already there that must not be doubled, and
// blank or empty input, which becomes a lone backslash.
TEST(NormaliseDirectoryTest, TrimsAndEndsInABackslash) {
  pc::testing::TestMachine tm;
  PelkMainState state(tm.machine());
  const std::pair<const char*, const char*> cases[] = {
      {"  C:\\MAIL  ", "C:\\MAIL\\"}, {"C:\\MAIL\\   ", "C:\\MAIL\\"}, {"      ", "\\"}, {"", "\\"}};
  for (const auto& [typed, normalised] : cases) {
    state.FieldValue = typed;
    NormaliseDirectory(state);
    EXPECT_EQ(state.FieldValue, normalised) << typed;
  }
}

// No kind L record exists yet, so one is appended behind the home player.
TEST_F(DirectoryEditorTest, FirstUseAppendsTheTypedDirectoryInUpperCaseWithABackslash) {
  WriteConfig({Record('B', "NANN")});
  Directory(kMailDownloadSetting, "c:\\mail{ENTER}");
  ASSERT_EQ(ConfigRecords().size(), 2u);
  EXPECT_EQ(ConfigRecords()[1], Record('L', "C:\\MAIL\\"));
}

// The first run stops while the message is up, so that its text can be checked. The second goes
// on: Q is swallowed by the message, and the last Esc accepts the stored setting that is offered
// again.
TEST_F(DirectoryEditorTest, InvalidDirectoryIsRefusedWithBeepAndMessageAndAskedAgain) {
  WriteConfig({Record('M', "C:\\MAIL\\")});
  // Esc on the garbage: refused all the same; the key pressed during the message is
  // dropped; the stored setting is offered again; Esc now leaves without writing.
  RunUntilKeysEnd("X:\\NOWHERE{ESC}", [&] { EditDirectorySetting(state(), kMailUploadSetting); });
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Text(12, 19, 40), "DRIVE must be specified (e.g. C:\\UPLOAD)");
  EXPECT_EQ(Text(8, 29, 18), "   BBS Mail Upload");
  tm_.SavePng("directory_refusal.png");
  Directory(kMailUploadSetting, "X:\\NOWHERE{ESC}Q{ESC}");
  EXPECT_EQ(ConfigRecords().size(), 1u);
  EXPECT_EQ(ConfigRecords()[0], Record('M', "C:\\MAIL\\"));
}

// Esc on the blank field is checked like any other value: it normalises to a lone backslash, which
// names no drive. The idle time lets the message pass without a key; otherwise the C of the new
// directory would be dropped.
TEST_F(DirectoryEditorTest, EscOnABlankFieldIsRefusedUntilAValidDirectoryIsTyped) {
  WriteConfig({});
  Directory(kGamesDirSetting, "{ESC}{IDLE 1}C:\\GAMES{ENTER}");
  EXPECT_EQ(Beeps(), 1);
  ASSERT_EQ(ConfigRecords().size(), 1u);
  EXPECT_EQ(ConfigRecords()[0], Record('Q', "C:\\GAMES\\"));
}

TEST_F(DirectoryEditorTest, TheLastRecordOfTheKindIsRewritten) {
  WriteConfig({Record('L', "C:\\OLD\\"), Record('L', "C:\\PELK\\"), Record('B', "NANN")});
  // Typing overwrites the offered "C:\PELK\": seven characters leave its last backslash, which the
  // first DEL removes. The backslash in the stored record is therefore the one added by
  // normalising.
  Directory(kMailDownloadSetting, "C:\\MAIL{DEL}{DEL}{ENTER}");
  EXPECT_EQ(ConfigRecords()[0], Record('L', "C:\\OLD\\"));
  EXPECT_EQ(ConfigRecords()[1], Record('L', "C:\\MAIL\\"));
  EXPECT_EQ(ConfigRecords().size(), 3u);
}

// This setting is only displayed: the box comes with a beep, and no field is opened for typing.
TEST_F(DirectoryEditorTest, FaceDirectoryIsShownAndNeverChanged) {
  WriteConfig({Record('P', "C:\\PELK\\FACES\\")});
  // The script ends during the wait, with the box on show.
  RunUntilKeysEnd("", [&] { EditDirectorySetting(state(), kFaceDirSetting); });
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Text(12, 19, 40), "Sorry, this directory cannot be changed.");
  EXPECT_EQ(Text(10, 21, 14), "C:\\PELK\\FACES\\");
  EXPECT_EQ(Colour(10, 21), 11);
  Directory(kFaceDirSetting, "X");  // a key ends the wait and is dropped
  EXPECT_EQ(ConfigRecords().size(), 1u);
}

class ExecEditorTest : public DirectoryEditorTest {
 protected:
  void Exec(std::string_view keys) { RunToEnd(keys, [&] { EditExecList(state()); }); }
};

// The third Enter accepts the directory offered from the kind Q record, and the fourth accepts the
// default flag "Y". The typed names are stored in upper case.
TEST_F(ExecEditorTest, AddOffersTheGameDirectoryAndStoresTheRecord) {
  WriteConfig({Record('Q', "C:\\GAMES\\")});
  Exec("Agalaxy{ENTER}gal{ENTER}{ENTER}{ENTER}{ESC}");
  ASSERT_EQ(ConfigRecords().size(), 2u);
  EXPECT_EQ(ConfigRecords()[1],
            Record('I', Data({{1, "N"}, {2, "GALAXY"}, {22, "GAL"}, {30, "C:\\GAMES\\"}, {63, "Y"}})));
}

// Inside an Add, Esc in any field abandons it, the directory field too once it holds a valid
// directory; a blank name abandons it as well.
TEST_F(ExecEditorTest, EscInAnyAddFieldOrABlankNameAbandonsTheAdd) {
  const std::string games = Record('Q', "C:\\GAMES\\");
  const struct {
    const char* keys;
    bool written;
  } adds[] = {
      {"AGALAXY{ENTER}GAL{ENTER}{ENTER}{ENTER}{ESC}", true},  // Enter throughout: written
      {"AGALAXY{ESC}{ESC}", false},                           // name
      {"AGALAXY{ENTER}GAL{ESC}{ESC}", false},                 // run command
      {"AGALAXY{ENTER}GAL{ENTER}{ESC}{ESC}", false},          // directory (the valid default)
      {"AGALAXY{ENTER}GAL{ENTER}{ENTER}{ESC}{ESC}", false},   // Cmd flag
      {"AGALAXY{ENTER}GAL{ENTER}{ENTER}N{ESC}{ESC}", false},
      {"A{ENTER}GAL{ENTER}{ENTER}{ENTER}{ESC}", false},        // blank name
  };
  for (const auto& add : adds) {
    WriteConfig({games});
    Exec(add.keys);
    EXPECT_EQ(ConfigRecords().size(), add.written ? 2u : 1u) << add.keys;
  }
}

// "\GAMES" lacks a drive, so Esc brings the message instead of abandoning the Add. In the second
// run the directory is typed again with leading blanks, which are trimmed, and the flag "x" is
// refused until "n" replaces it.
TEST_F(ExecEditorTest, WrongDirectoryBringsTheMessageAndTheFieldAgainEscDoesNotLeave) {
  WriteConfig({});
  RunUntilKeysEnd("AGALAXY{ENTER}GAL{ENTER}\\GAMES{ESC}", [&] { EditExecList(state()); });
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Text(22, 16, 48), "Must specify the drive and an existing directory");
  Exec("AGALAXY{ENTER}GAL{ENTER}\\GAMES{ESC}{IDLE 1}  c:\\games{ENTER}x{ENTER}n{ENTER}{ESC}");
  ASSERT_EQ(ConfigRecords().size(), 1u);
  EXPECT_EQ(ConfigRecords()[0],
            Record('I', Data({{1, "N"}, {2, "GALAXY"}, {22, "GAL"}, {30, "C:\\GAMES\\"}, {63, "N"}})));
}

// Esc in the name only ends the typing there and moves on; Esc in the flag, the last field, drops
// the whole edit.
TEST_F(ExecEditorTest, EscInTheFlagCancelsAnEditAndEarlierEscKeepsTyping) {
  const std::string stored = Record('I', Data({{1, "N"}, {2, "GALAXY"}, {22, "GAL"}, {30, "C:\\GAMES\\"}, {63, "Y"}}));
  WriteConfig({stored});
  Exec("ENOVA{ESC}{ENTER}{ENTER}{ESC}{ESC}");
  EXPECT_EQ(ConfigRecords()[0], stored);
  // "NOVA" typed over "GALAXY" leaves "NOVAXY". The blank typed over the "Y" is a valid flag, so
  // the stored record has nothing at position 63.
  Exec("ENOVA{ESC}{ENTER}{ENTER} {ENTER}{ESC}");
  EXPECT_EQ(ConfigRecords()[0],
            Record('I', Data({{1, "N"}, {2, "NOVAXY"}, {22, "GAL"}, {30, "C:\\GAMES\\"}})));
}

// Only the deletion flag "Y" remains; no name is kept behind it.
TEST_F(ExecEditorTest, DeleteBlanksTheWholeRecordBehindTheFlag) {
  WriteConfig({Record('I', Data({{1, "N"}, {2, "GALAXY"}, {22, "GAL"}, {30, "C:\\GAMES\\"}, {63, "Y"}}))});
  Exec("D{ESC}");
  EXPECT_EQ(ConfigRecords()[0], Record('I', "Y"));
}

// The folder exists and its name just fills the 33-character field. The added backslash makes it
// 34, so length is the only ground for refusing it.
TEST_F(ExecEditorTest, ADirectoryTooLongForTheFieldIsRefused) {
  WriteConfig({});
  const std::string longName = "C:\\GAMES\\AAAAAAAA\\BBBBBBBB\\CCCCCC";  // 33, no backslash
  ASSERT_EQ(longName.size(), 33u);
  tm_.MakeFolder(longName);
  RunUntilKeysEnd("AGALAXY{ENTER}GAL{ENTER}" + longName + "{ENTER}", [&] { EditExecList(state()); });
  EXPECT_EQ(Beeps(), 1);
  EXPECT_TRUE(ConfigRecords().empty());
}

}  // namespace
}  // namespace pelk

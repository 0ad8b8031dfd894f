// The current player: the choice among the home players, the notice in HOLDING.DAT, the kind A
// record, the mail run for the player who was current, and the status line.
#include <gtest/gtest.h>

#include "editors/editors.h"
#include "editors/tests/editor_fixture.h"
#include "mail/sample_mail_run.h"

namespace pelk {
namespace {

using testing::Data;
using testing::Record;

constexpr char kHolding[] = "C:\\PELK\\HOLDING.DAT";
constexpr char kHold[] = "C:\\PELK\\PELK-HLD.DAT";
constexpr char kMailRun[] = "C:\\PELK\\MAILRUN.DAT";
constexpr char kPacket[] = "C:\\PELK\\UPLOAD\\LOCALBBS.REP";

// Data position 1 is the delete flag ("N" for a live record) and the name starts at position 2, so
// in the 80-byte record it begins at byte 3, behind the kind.
std::string Home(const std::string& name) { return Record('B', Data({{1, "N"}, {2, name}})); }

// A 45-byte record: the name in 25 bytes, the total as two bytes with the low one first, then
// zeros. 42 becomes 2A 00 and -5 becomes FB FF.
std::string StatRecord(const std::string& name, int total) {
  std::string record = name;
  record.resize(25, ' ');
  record += static_cast<char>(total & 0xFF);
  record += static_cast<char>((total >> 8) & 0xFF);
  record.resize(45, '\0');
  return record;
}

class CurrentPlayerTest : public testing::EditorTest {
 protected:
  // The base SetUp paints the backdrop and copies it to the clean page. The A record must stay at
  // index 2, since the tests read ConfigRecords()[2] and one erases it by that position.
  void SetUp() override {
    EditorTest::SetUp();
    tm_.MakeFolder("C:\\PELK\\UPLOAD");
    config = {Home("JOHN SMITH"), Home("MARY JONES"), Record('A', "JOHN SMITH"),
              Record('E', Data({{1, "N"}, {2, "LOCALBBS"}, {10, "QWK"}, {20, "5"}, {23, "QPACK"}, {31, "QUNPACK"}})),
              Record('N', "NQPACK -A"), Record('S', "NQUNPACK -E"), Record('M', "C:\\PELK\\UPLOAD\\")};
  }
  // Writes config as it stands at the call, so a test has to change the vector before calling
  // this.
  void LayOutMailRun() {
    WriteConfig(config);
    WriteSampleMailRun(tm_.machine(), {"JOHN SMITH", {{"LOCALBBS", "5"}}});
  }
  // Expects the editor to return, so the keys must leave it; SelectUntilEnd expects it to be still
  // waiting when the keys run out.
  void Select(std::string_view keys) { RunToEnd(keys, [&] { SelectCurrentPlayer(state()); }); }
  void SelectUntilEnd(std::string_view keys) { RunUntilKeysEnd(keys, [&] { SelectCurrentPlayer(state()); }); }
  std::vector<std::string> config;
};

TEST_F(CurrentPlayerTest, ShowsTheHomePlayersAndTheCurrentOne) {
  WriteConfig(config);
  SelectUntilEnd("{IDLE 1}");
  EXPECT_EQ(Text(5, 30, 21), "Select current player");
  EXPECT_EQ(Text(8, 25, 13), " 1 JOHN SMITH");
  EXPECT_EQ(Text(9, 25, 13), " 2 MARY JONES");
  EXPECT_EQ(Text(17, 25, 2), "10");
  EXPECT_EQ(Text(19, 20, 25), "Current player JOHN SMITH");
  EXPECT_EQ(Colour(19, 20), 15);
  EXPECT_EQ(Colour(19, 35), 11);
  EXPECT_EQ(Text(20, 20, 36), "Any outstanding mail will be written");
  EXPECT_EQ(Colour(21, 20), 13);
  tm_.SavePng("current_player.png");
}

// Only two home players are listed, and three Downs still end on the second, MARY JONES.
TEST_F(CurrentPlayerTest, ChangeWritesTheNoticeAndTheARecordAndAnswersThePreviousPlayersMail) {
  LayOutMailRun();
  const std::string packetBefore = tm_.ReadFile(kPacket);
  SelectUntilEnd("{DOWN}{DOWN}{DOWN}{ENTER}");
  // Record 53 of HOLDING.DAT.
  const std::string holding = tm_.ReadFile(kHolding);
  // The file did not exist before, so its size shows that record 53 was written at offset 52 * 96
  // = 4992 and ends the file at 5088.
  ASSERT_EQ(holding.size(), 53u * 96);
  std::string expected(12, '\0');
  // 999 is 0x03E7, stored low byte first. The record adds up to 12 + 2 + 80 + 2 = 96 bytes, the
  // untouched ones being zero in a new file.
  expected += "\xE7\x03";
  std::string notice = "Mail being Re-read due to current player change.";
  notice.resize(80, ' ');
  expected += notice + std::string(2, '\0');
  EXPECT_EQ(holding.substr(52 * 96), expected);
  // The A record, rewritten in place.
  EXPECT_EQ(ConfigRecords()[2], Record('A', "MARY JONES"));
  EXPECT_EQ(ConfigRecords().size(), config.size());
  // The mail run answered John Smith's mail and consumed its files.
  EXPECT_FALSE(tm_.Exists(kHold));
  EXPECT_FALSE(tm_.Exists(kMailRun));
  EXPECT_NE(tm_.ReadFile(kPacket), packetBefore);
  // The screen is set up again for the new player.
  EXPECT_EQ(Text(19, 20, 25), "Current player MARY JONES");
  EXPECT_EQ(Colour(8, 28), 14);
  EXPECT_EQ(screen().ViewportTop(), 1);
  EXPECT_EQ(screen().ViewportBottom(), 25);
}

// The highlight starts on the first name, which is already the current player, so neither the
// notice is written nor the mail run started.
TEST_F(CurrentPlayerTest, EnterOnTheCurrentPlayerDoesNothing) {
  LayOutMailRun();
  SelectUntilEnd("{ENTER}");
  EXPECT_FALSE(tm_.Exists(kHolding));
  EXPECT_TRUE(tm_.Exists(kMailRun));
  EXPECT_EQ(ConfigRecords()[2], Record('A', "JOHN SMITH"));
}

// With no A record there is no current player to match, so Enter on the first name counts as a
// change.
TEST_F(CurrentPlayerTest, WithoutAnARecordTheNewPlayerIsAppended) {
  config.erase(config.begin() + 2);
  WriteConfig(config);
  SelectUntilEnd("{ENTER}");
  EXPECT_EQ(ConfigRecords().size(), config.size() + 1);
  EXPECT_EQ(ConfigRecords().back(), Record('A', "JOHN SMITH"));
  EXPECT_EQ(Text(19, 20, 25), "Current player JOHN SMITH");
}

// The A record may change only after the mail run has succeeded; written earlier, it would name
// the new player while the old one's mail is still unanswered.
TEST_F(CurrentPlayerTest, AFailedMailRunKeepsThePlayerWhoWasCurrent) {
  LayOutMailRun();
  tm_.WriteFile(kPacket, "damaged");  // the unpacker fails on it
  SelectUntilEnd("{DOWN}{ENTER}X");   // X: the key the failed run waits for
  EXPECT_EQ(ConfigRecords()[2], Record('A', "JOHN SMITH"));
  EXPECT_TRUE(tm_.Exists(kHold));
  EXPECT_EQ(tm_.ReadFile(kPacket), "damaged");
  EXPECT_EQ(Text(19, 20, 25), "Current player JOHN SMITH");
}

TEST_F(CurrentPlayerTest, TheProgramEndingWhileAFailedRunWaitsKeepsThePlayerWhoWasCurrent) {
  LayOutMailRun();
  const std::string packet = tm_.ReadFile(kPacket);
  tm_.WriteFile(kPacket, "damaged");
  SelectUntilEnd("{DOWN}{ENTER}");  // the keys end at the failed run's "Press any key"
  EXPECT_EQ(ConfigRecords()[2], Record('A', "JOHN SMITH"));
  // The list of the run is still there, which is what lets the second attempt below pick up the
  // same mail.
  EXPECT_EQ(tm_.ReadFile(kMailRun), "LOCALBBS\r\n");
  // With the packet mended, choosing the new player again repeats the run and completes it.
  tm_.WriteFile(kPacket, packet);
  SelectUntilEnd("{DOWN}{ENTER}");
  EXPECT_EQ(ConfigRecords()[2], Record('A', "MARY JONES"));
  EXPECT_FALSE(tm_.Exists(kHold));
  // The mended packet equals the saved copy, so a difference can only come from the second run.
  EXPECT_NE(tm_.ReadFile(kPacket), packet);
}

// The stored "john smith" follows another player's record and differs in case from the setting, so
// the lookup has to search on and ignore case.
TEST_F(CurrentPlayerTest, EscShowsTheStatusLineAndKeepsItOnTheCleanBackdrop) {
  WriteConfig(config);
  tm_.WriteFile("C:\\PELK\\STATFILE.DAT", StatRecord("MARY JONES", 7) + StatRecord("john smith", 42));
  Select("{ESC}");
  EXPECT_EQ(Text(24, 20, 41), "Player John Smith                Tot   42");
  EXPECT_EQ(Colour(24, 20), 11);
  EXPECT_EQ(Colour(24, 27), 14);
  EXPECT_EQ(Colour(24, 53), 11);
  EXPECT_EQ(Colour(24, 59), 14);
  // With cells of 8 by 14 pixels the text covers x 152 to 479 and y 322 to 335; the four points
  // lie on the left, right, top and bottom of the box around it.
  pelk::testing::ExpectPixels(tm_, {{146, 330, 9}, {484, 330, 9}, {300, 318, 9}, {411, 335, 9}});
  EXPECT_EQ(screen().RowText(kCleanBackdropPage, 24).substr(19, 41), Text(24, 20, 41));
  EXPECT_EQ(state().PlayerTotal, 42);
  tm_.SavePng("player_status_line.png");
}

struct TotalCase {
  int stored;
  const char* shown;
  int after;
};

class StatusLineTotal : public testing::EditorTest, public ::testing::WithParamInterface<TotalCase> {};

// The cap also changes PlayerTotal, not just the display: 12345 leaves 9999 in both. SettingValue
// is changed too, from the padded "ANN" to "Ann", so it no longer equals the stored name
// afterwards.
TEST_P(StatusLineTotal, IsCappedAt9999) {
  const TotalCase& c = GetParam();
  tm_.WriteFile("C:\\PELK\\STATFILE.DAT", StatRecord("ANN", c.stored));
  state().SettingValue = "ANN" + std::string(22, ' ');
  ShowPlayerStatusLine(state());
  EXPECT_EQ(Text(24, 57, 4), c.shown);
  EXPECT_EQ(state().PlayerTotal, c.after);
  EXPECT_EQ(state().SettingValue, "Ann");
}

// -5 proves that the two bytes are read as signed; unsigned they would give 65531 and show as
// 9999.
INSTANTIATE_TEST_SUITE_P(Cases, StatusLineTotal,
                         ::testing::Values(TotalCase{12345, "9999", 9999}, TotalCase{9999, "9999", 9999},
                                           TotalCase{0, "   0", 0}, TotalCase{-5, "  -5", -5}));

TEST_F(CurrentPlayerTest, StatusLineWithoutACurrentPlayerShowsBlanks) {
  state().SettingValue = std::string(25, ' ');
  ShowPlayerStatusLine(state());
  EXPECT_EQ(Text(24, 20, 41), "Player                           Tot    0");
}

}  // namespace
}  // namespace pelk

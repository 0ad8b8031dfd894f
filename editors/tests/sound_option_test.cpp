// The sound option: ten lines, the stored one shown, the highlighted one stored on Enter.
#include <gtest/gtest.h>

#include "editors/editors.h"
#include "editors/tests/editor_fixture.h"

namespace pelk {
namespace {

using testing::Record;

class SoundOptionTest : public testing::EditorTest {
 protected:
  void Sound(std::string_view keys) { RunToEnd(keys, [&] { ChooseSoundOption(state()); }); }
  void SoundUntilEnd(std::string_view keys) { RunUntilKeysEnd(keys, [&] { ChooseSoundOption(state()); }); }
};

TEST_F(SoundOptionTest, ShowsTheTenOptionsAndTheStoredOne) {
  // Stored in capitals on purpose: the list spells the option PC Sound OFF, so the capitals on row
  // 21 show that the line comes from the record.
  WriteConfig({Record('O', "PC SOUND OFF")});
  SoundUntilEnd("{IDLE 1}");
  EXPECT_EQ(Text(5, 30, 19), "Select sound option");
  EXPECT_EQ(Text(7, 28, 25), "< Sound option          >");
  EXPECT_EQ(Text(8, 25, 14), " 1 PC Sound ON");
  EXPECT_EQ(Text(9, 28, 12), "PC Sound OFF");
  EXPECT_EQ(Text(17, 25, 22), "10 Reserved (No Sound)");
  EXPECT_EQ(Colour(8, 28), 14);
  EXPECT_EQ(Colour(9, 28), 9);
  EXPECT_EQ(Text(19, 28, 20), "Current sound option");
  EXPECT_EQ(Text(21, 28, 12), "PC SOUND OFF");
  EXPECT_EQ(Colour(21, 28), 14);
  EXPECT_EQ(Text(23, 30, 21), "Select item from list");
  tm_.SavePng("sound_option.png");
}

TEST_F(SoundOptionTest, FirstEnterAppendsLaterOnesRewriteInPlace) {
  WriteConfig({Record('B', "NANN")});
  SoundUntilEnd("{ENTER}");
  EXPECT_EQ(Text(21, 28, 11), "PC Sound ON");
  Sound("{ENTER}{DOWN}{ENTER}{DOWN}{DOWN}{DOWN}{ENTER}{ESC}");
  const std::vector<std::string> records = ConfigRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1], Record('O', "Reserved (No Sound)"));
}

TEST_F(SoundOptionTest, TheLastOfSeveralRecordsIsShownAndRewritten) {
  WriteConfig({Record('O', "PC Sound ON"), Record('O', "PC Sound OFF")});
  Sound("{ENTER}{ESC}");
  EXPECT_EQ(ConfigRecords()[0], Record('O', "PC Sound ON"));
  EXPECT_EQ(ConfigRecords()[1], Record('O', "PC Sound ON"));
}

TEST_F(SoundOptionTest, HighlightStopsAtBothEnds) {
  WriteConfig({});
  std::string keys = "{UP}";
  for (int i = 0; i < 12; ++i) keys += "{DOWN}";
  SoundUntilEnd(keys);
  EXPECT_EQ(Colour(17, 28), 14);
  EXPECT_EQ(Colour(16, 28), 9);
  EXPECT_TRUE(ConfigRecords().empty());
}

}  // namespace
}  // namespace pelk

// The configuration file: record count, fragments, rewrite and append, the record limit,
// closing all files, and the two record rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/config_file.h"
#include "config/list_loaders.h"
#include "config/player_total.h"
#include "config/setting_readers.h"
#include "config/tests/config_test_support.h"

namespace pelk {
namespace {

using testing::ConfigFixtureMachine;
using testing::Rec;

TEST(RecordCountTest, RoundsToNearestWithHalvesToEven) {
  const struct { std::uint64_t length; std::int64_t count; } cases[] = {
      {0, 0}, {80, 1}, {100, 1}, {120, 2}, {200, 2}, {280, 4},
      {39, 0}, {40, 0}, {41, 1}, {119, 1}, {121, 2}, {160, 2}, {32767ull * 80, 32767},
  };
  for (const auto& c : cases) EXPECT_EQ(RecordCount(c.length), c.count) << c.length;
}

TEST(ConfigRecordTest, BytesArePaddedOrCutTo80) {
  EXPECT_EQ(Rec('B', "NJO").ToBytes(), "BNJO" + std::string(76, ' '));
  EXPECT_EQ(Rec('L', std::string(90, 'X')).ToBytes(), "L" + std::string(79, 'X'));
  // Reading fills with zeros where writing fills with blanks, so a record built from a fragment
  // can be told from one that was padded.
  const ConfigRecord fragment = ConfigRecord::FromBytes("EN");
  EXPECT_EQ(fragment.Kind, 'E');
  EXPECT_EQ(fragment.Data, "N" + std::string(78, '\0'));
}

class ConfigFileTest : public ::testing::Test, protected ConfigFixtureMachine {
 protected:
  // The fixture base is constructed before this member, so tm exists when its machine is handed
  // over. The file object and the helpers therefore work on the same files.
  ConfigFile config{tm.machine()};
};

TEST_F(ConfigFileTest, MissingFileIsCreatedEmptyAndFirstAppendWritesRecordOne) {
  // Counting comes before the existence check because it is the count, not the append, that is
  // expected to create the file.
  EXPECT_EQ(config.RecordCount(), 0);
  EXPECT_TRUE(tm.Exists(kConfigFilePath));
  EXPECT_EQ(config.Append(Rec('R', "NANN")), 1);
  EXPECT_EQ(Config(), Rec('R', "NANN").ToBytes());
}

// The 120 bytes round up to two records, so the 40-byte fragment counts as record 2 and the append
// goes to record 3, at offset 160. The gap from 120 to 159 must then hold zeros.
TEST_F(ConfigFileTest, FragmentOfMoreThanHalfARecordIsReadWithZeros) {
  const std::string first = Rec('A', "ME").ToBytes();
  tm.WriteFile(kConfigFilePath, first + "BNYOU" + std::string(35, ' '));  // 120 bytes
  EXPECT_EQ(config.RecordCount(), 2);
  const ConfigRecord second = config.Read(2);
  EXPECT_EQ(second.Kind, 'B');
  EXPECT_EQ(second.Data, "NYOU" + std::string(35, ' ') + std::string(40, '\0'));
  EXPECT_EQ(config.Append(Rec('R', "NNEW")), 3);
  const std::string bytes = Config();
  ASSERT_EQ(bytes.size(), 240u);
  EXPECT_EQ(bytes.substr(120, 40), std::string(40, '\0'));
  EXPECT_EQ(bytes.substr(160), Rec('R', "NNEW").ToBytes());
}

// The 100 bytes are 1.25 records and round down to one. The append therefore writes record 2 at
// offset 80, on top of the 20 stray bytes, and the file ends at exactly 160.
TEST_F(ConfigFileTest, FragmentOfLessThanHalfIsOverwrittenByAppend) {
  const std::string first = Rec('A', "ME").ToBytes();
  tm.WriteFile(kConfigFilePath, first + std::string(20, 'Z'));  // 100 bytes
  EXPECT_EQ(config.RecordCount(), 1);
  EXPECT_EQ(config.Append(Rec('R', "NNEW")), 2);
  EXPECT_EQ(Config(), first + Rec('R', "NNEW").ToBytes());
}

TEST_F(ConfigFileTest, RewriteReplacesOneRecordInPlace) {
  WriteConfig({Rec('B', "NONE"), Rec('B', "NTWO"), Rec('B', "NTHREE")});
  // The middle record is the one changed, so a wrong offset in either direction would damage a
  // neighbour and show up in the comparison of the whole file.
  config.Rewrite(2, Rec('B', "YTWO"));
  EXPECT_EQ(Config(), Rec('B', "NONE").ToBytes() + Rec('B', "YTWO").ToBytes() +
                          Rec('B', "NTHREE").ToBytes());
}

// The file already holds kMaxConfigRecords records, so the next number is out of range. The size
// check after the catch shows that the refusal comes before anything is written.
TEST_F(ConfigFileTest, AppendPastTheLastRecordNumberIsRefused) {
  tm.WriteFile(kConfigFilePath, std::string(std::size_t{kMaxConfigRecords} * 80, ' '));
  try {
    config.Append(Rec('R', "NLATE"));
    FAIL() << "appended past the last record number";
  } catch (const pc::DosError& error) {
    EXPECT_EQ(error.Code(), pc::ErrorCode::BadRecordNumber);
  }
  EXPECT_EQ(Config().size(), std::size_t{kMaxConfigRecords} * 80);
}

TEST_F(ConfigFileTest, ScanVisitsEveryRecordInOrder) {
  // Kinds q and Q are both present because the scan hands over records of any kind unfiltered and
  // with their case unchanged; choosing among them is left to the callback.
  WriteConfig({Rec('A', "X"), Rec('q', "lower"), Rec('Q', "C:\\G\\")});
  std::string seen;
  ScanConfigFile(tm.machine(), [&](std::int64_t r, const ConfigRecord& record) {
    seen += std::to_string(r) + record.Kind;
  });
  EXPECT_EQ(seen, "1A2q3Q");
}

// Every operation of PELKMAIN on the configuration file and the statistics file ends by
// closing all files, so a file left open elsewhere is closed afterwards.
TEST_F(ConfigFileTest, EveryOperationClosesAllFiles) {
  WriteConfig({Rec('A', "ME"), Rec('B', "NME")});
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"count", [&] { config.RecordCount(); }},
      {"read", [&] { config.Read(1); }},
      {"rewrite", [&] { config.Rewrite(1, Rec('A', "YOU")); }},
      {"append", [&] { config.Append(Rec('R', "NNEW")); }},
      {"scan", [&] { ScanConfigFile(tm.machine(), [](std::int64_t, const ConfigRecord&) {}); }},
      {"list loader", [&] { LoadHomePlayerList(state); }},
      {"current player", [&] { LoadCurrentPlayer(state); }},
      {"sound setting", [&] { LoadSoundSetting(state); }},
      {"directories", [&] { LoadDirectorySettings(state); }},
      {"player total", [&] { LookupPlayerTotal(state); }},
  };
  for (const auto& [name, operation] : operations) {
    // The file is opened afresh in each round, since the operation of the round before has closed
    // it. No operation uses this path, so it can only be closed by the closing of all files.
    pc::RecordFile other(tm->files, "\\PELK\\OTHER.DAT", 10);
    operation();
    EXPECT_FALSE(other.IsOpen()) << name;
  }
}

TEST(RecordRulesTest, LiveAndKeptRecords) {
  // A flag that is neither N nor Y makes a record not live, yet it is still kept: the two rules
  // are not opposites. The live column passes the record's own kind, so it tests the flag alone;
  // the two checks after the loop cover a kind that differs.
  const struct {
    char kind;
    char flag;
    bool liveForItsKind;
    bool kept;
  } cases[] = {
      {'B', 'N', true, true},  {'B', 'Y', false, false}, {'B', ' ', false, true},
      {'B', 'n', false, true}, {'C', 'Y', false, false}, {'E', 'Y', false, false},
      {'I', 'Y', false, false}, {'R', 'Y', false, false}, {'T', 'Y', false, true},
      {'N', 'Y', false, true},  {'S', 'Y', false, true},  {'T', 'N', true, true},
      {'A', 'Y', false, true},  {'b', 'Y', false, true},
  };
  for (const auto& c : cases) {
    const ConfigRecord record = Rec(c.kind, std::string(1, c.flag) + "NAME");
    EXPECT_EQ(IsLiveEntry(record, c.kind), c.liveForItsKind) << c.kind << c.flag;
    EXPECT_EQ(IsKeptRecord(record), c.kept) << c.kind << c.flag;
  }
  EXPECT_FALSE(IsLiveEntry(Rec('b', "NNAME"), 'B'));  // the kind is compared exactly
  EXPECT_FALSE(IsLiveEntry(Rec('R', "NNAME"), 'B'));
}

}  // namespace
}  // namespace pelk

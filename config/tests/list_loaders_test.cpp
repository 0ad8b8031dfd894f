// The eight list loaders: limits, widths, blank slots, the live rule and each line layout.
#include <gtest/gtest.h>

#include <string>

#include "config/list_lines.h"
#include "config/list_loaders.h"
#include "config/tests/config_test_support.h"

namespace pelk {
namespace {

using testing::Rec;

// One row of the table that drives the parameterised tests: limit is the highest slot the loader
// may fill, and width the exact length of each line it builds, blank slots included.
struct LoaderCase {
  const char* name;
  void (*load)(PelkMainState&);
  char kind;
  int limit;
  int width;
};

const LoaderCase kLoaders[] = {
    {"local BBS", LoadLocalBbsList, 'E', 100, 41},
    {"national BBS", LoadNationalBbsList, 'T', 100, 62},
    {"game programs", LoadExecList, 'I', 100, 70},
    {"known players", LoadKnownPlayerList, 'R', 400, 25},
    {"faces", LoadFaceList, 'C', 410, 34},
    {"packers", LoadPackerList, 'N', 10, 40},
    {"home players", LoadHomePlayerList, 'B', 10, 25},
    {"unpackers", LoadUnpackerList, 'S', 10, 40},
};

// GoogleTest constructs a new fixture for each test and loader, so no list contents carry over
// from one loader to the next.
class ListLoaderTest : public ::testing::TestWithParam<LoaderCase>,
                       protected testing::ConfigFixtureMachine {};

TEST_P(ListLoaderTest, EmptyFileGivesBlankSlotsUpToTheLimitOnly) {
  const LoaderCase& c = GetParam();
  PickerListState& list = state.PickerList;
  // Each slot gets a recognisable old value first, so the checks can tell a slot that was blanked
  // from one that was not touched. Slot 0 and the slot after the limit must keep theirs, which
  // also requires kPickerSlots to exceed the largest limit, 410, by at least two.
  for (int slot = 0; slot < kPickerSlots; ++slot) {
    list.Lines[slot] = "OLD";
    list.RecNos[slot] = 7;
  }
  list.Highlight = 3;
  list.PageOffset = 20;
  c.load(state);
  EXPECT_EQ(list.Count, 0);
  for (int slot = 1; slot <= c.limit; ++slot) {
    ASSERT_EQ(list.Lines[slot], std::string(c.width, ' ')) << slot;
    ASSERT_EQ(list.RecNos[slot], 0) << slot;
  }
  EXPECT_EQ(list.Lines[0], "OLD");
  EXPECT_EQ(list.Lines[c.limit + 1], "OLD");
  EXPECT_EQ(list.RecNos[c.limit + 1], 7);
  // The loader leaves the highlight and the page offset alone, so setting them for a new list is
  // up to its caller.
  EXPECT_EQ(list.Highlight, 3);
  EXPECT_EQ(list.PageOffset, 20);
}

TEST_P(ListLoaderTest, LoadsLiveEntriesInFileOrderUpToTheLimit) {
  const LoaderCase& c = GetParam();
  // Entries that are never loaded, then limit + 1 live entries among other kinds.
  std::vector<ConfigRecord> records = {
      Rec(c.kind, "YDELETED"), Rec(c.kind, " BLANKFLAG"),
      Rec(static_cast<char>(c.kind - 'A' + 'a'), "NLOWERKIND"), Rec(c.kind, "nLOWERFLAG"),
      Rec('A', "NCURRENT"),
  };
  // One live entry more than the limit is written, so the cut-off is exercised. Each entry is
  // named by its number, which lets the line in a slot show which entry it came from.
  for (int i = 1; i <= c.limit + 1; ++i) {
    records.push_back(Rec(c.kind, "N" + std::to_string(i)));
    // A record of another kind after each fiftieth entry makes record numbers drift away from slot
    // numbers. Kind R stands in when B itself is being loaded, so that the filler is never a live
    // entry of the list.
    if (i % 50 == 0) records.push_back(Rec(c.kind == 'B' ? 'R' : 'B', "NOTHER"));
  }
  WriteConfig(records);
  c.load(state);
  const PickerListState& list = state.PickerList;
  ASSERT_EQ(list.Count, c.limit);
  // Five skipped records come first, so slot 1 holds record 6. Slot 50 holds record 55, the filler
  // is 56, and slot 51 holds record 57, hence the step of 2 below.
  int expectedRecord = 6;
  for (int slot = 1; slot <= c.limit; ++slot) {
    const std::string number = std::to_string(slot);
    ASSERT_EQ(list.Lines[slot].size(), static_cast<std::size_t>(c.width)) << slot;
    ASSERT_EQ(list.Lines[slot].substr(0, number.size()), number) << slot;
    ASSERT_EQ(list.RecNos[slot], expectedRecord) << slot;
    expectedRecord += (slot % 50 == 0) ? 2 : 1;
  }
}

INSTANTIATE_TEST_SUITE_P(AllLists, ListLoaderTest, ::testing::ValuesIn(kLoaders),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "local BBS" becomes "local_BBS".
                           for (char& ch : name) if (ch == ' ') ch = '_';
                           return name;
                         });

class ListLineTest : public ::testing::Test, protected testing::ConfigFixtureMachine {};

TEST_F(ListLineTest, EachKindBuildsItsLine) {
  // In the record the fields follow the flag without gaps: 8, 10, 3, 8 and 8 characters. The line
  // puts one blank between them, giving 41 characters, and the national line adds a blank and 20
  // more for 62.
  const std::string bbs = "NMYBBS   QWK       042ZIPPER  UNZIPPER";
  const struct {
    void (*load)(PelkMainState&);
    ConfigRecord record;
    std::string line;
  } cases[] = {
      {LoadLocalBbsList, Rec('E', bbs), "MYBBS    QWK        042 ZIPPER   UNZIPPER"},
      {LoadNationalBbsList, Rec('T', bbs + "NATIONAL NET"),
       "MYBBS    QWK        042 ZIPPER   UNZIPPER NATIONAL NET        "},
      {LoadExecList,
       Rec('I', "NSTAR GAME           STARG   C:\\GAMES\\STAR\\" + std::string(19, ' ') + "Y"),
       "STAR GAME            STARG        C:\\GAMES\\STAR\\" + std::string(19, ' ') + "  Y"},
      {LoadKnownPlayerList, Rec('R', "N  SPACED NAME"), "  SPACED NAME            "},
      {LoadFaceList, Rec('C', "NTEN LETTER" + std::string(15, ' ') + "FACE"),
       "TEN LETTER" + std::string(15, ' ') + ".FACE    "},
      {LoadPackerList, Rec('N', "NPKZIP -A -EX"), "PKZIP -A -EX" + std::string(28, ' ')},
      {LoadHomePlayerList, Rec('B', "Nmixed Case"), "mixed Case" + std::string(15, ' ')},
      {LoadUnpackerList, Rec('S', "NPKUNZIP -O" + std::string(20, ' ') + "    Y"),
       "PKUNZIP -O" + std::string(20, ' ') + "    Y     "},
  };
  for (const auto& c : cases) {
    // The file is rewritten with a single record in each round, and the count of 1 shows that
    // nothing is left over from the loader before.
    WriteConfig({c.record});
    c.load(state);
    ASSERT_EQ(state.PickerList.Count, 1) << c.record.Kind;
    EXPECT_EQ(state.PickerList.Lines[1], c.line) << c.record.Kind;
    EXPECT_EQ(state.PickerList.Lines[1].size(), c.line.size());
  }
}

// An unpacker line holds the command and the Init character only: whatever the record
// holds around the Init position is not shown (the editor keeps it by reading the record).
TEST_F(ListLineTest, UnpackerLineShowsBlanksAroundTheInitCharacter) {
  // The letters start at data position 32, so Y falls on position 36. It lands in column 35 of the
  // line, after the 30-character command and four blanks; its neighbours U and T must not appear.
  WriteConfig({Rec('S', "NQUNPACK -E" + std::string(20, ' ') + "XWVUYTSRQPONM")});
  LoadUnpackerList(state);
  ASSERT_EQ(state.PickerList.Count, 1);
  EXPECT_EQ(state.PickerList.Lines[1], "QUNPACK -E" + std::string(20, ' ') + "    Y     ");
}

// Loading the home players clears slots 1 to 10 only, so slot 11 still shows a known player
// although Count is 2. Code that walks the list must therefore stop at Count and not at the first
// blank line.
TEST_F(ListLineTest, KnownThenHomeLeavesKnownPlayersAboveTheHomeLimit) {
  std::vector<ConfigRecord> records;
  for (int i = 1; i <= 400; ++i) records.push_back(Rec('R', "NKNOWN " + std::to_string(i)));
  records.push_back(Rec('B', "NHOME ONE"));
  records.push_back(Rec('B', "NHOME TWO"));
  WriteConfig(records);
  LoadKnownPlayerList(state);
  LoadHomePlayerList(state);
  const PickerListState& list = state.PickerList;
  EXPECT_EQ(list.Count, 2);
  EXPECT_EQ(list.Lines[1], "HOME ONE" + std::string(17, ' '));
  // The home players follow 400 known ones in the file, so the second is record 402.
  EXPECT_EQ(list.RecNos[2], 402);
  EXPECT_EQ(list.Lines[3], std::string(25, ' '));
  EXPECT_EQ(list.Lines[10], std::string(25, ' '));
  EXPECT_EQ(list.Lines[11], "KNOWN 11" + std::string(17, ' '));
  EXPECT_EQ(list.Lines[400], "KNOWN 400" + std::string(16, ' '));
  EXPECT_EQ(list.RecNos[400], 400);
}

// The BBS table of the mail handler: local and national entries share one limit and the
// national line.
TEST_F(ListLineTest, BbsTableFillTakesBothKindsInFileOrder) {
  WriteConfig({Rec('T', "NNATION  QWK       001A       B       FAR AWAY"),
               Rec('E', "YGONE"), Rec('E', "NLOCAL   QWK       002C       D")});
  // The deleted entry takes no slot but still has a record number, which is why slot 2 holds
  // record 3. The local entry has no description and gets 20 blanks there, so both kinds fit the
  // 62-character line.
  FillPickerList(state, "ET", 100, 62, BuildNationalBbsLine);
  const PickerListState& list = state.PickerList;
  ASSERT_EQ(list.Count, 2);
  EXPECT_EQ(list.Lines[1], "NATION   QWK        001 A        B        FAR AWAY            ");
  EXPECT_EQ(list.Lines[2], "LOCAL    QWK        002 C        D        " + std::string(20, ' '));
  EXPECT_EQ(list.RecNos[2], 3);
  EXPECT_EQ(list.Lines[100], std::string(62, ' '));
  // The short line leaves the description out even for a national record, since the layout depends
  // on the builder and not on the kind.
  EXPECT_EQ(BuildBbsLine(Rec('T', "NNATION  QWK       001A       B       FAR AWAY")),
            "NATION   QWK        001 A        B       ");
}

}  // namespace
}  // namespace pelk

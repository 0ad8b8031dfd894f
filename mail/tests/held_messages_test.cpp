// Held-message records, the selection rule and the mail-run list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/held_message_selection.h"
#include "mail/hold_file.h"
#include "mail/mail_run_file.h"
#include "pc/testing/test_machine.h"

namespace pelk {
namespace {

// Sets just the fields the selection rule looks at; the tests fill in others themselves where they
// matter.
HoldRecord Held(std::string packet, std::string gameId, std::string addressee,
                std::string conference, std::string done = "N", std::string text = "") {
  HoldRecord held;
  held.PacketName = packet;
  held.GameId = gameId;
  held.Addressee = addressee;
  held.Conference = conference;
  held.DoneFlag = done;
  held.Text = text;
  return held;
}

std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Builds the expected record by hand from blanks and absolute offsets, so a field that moves or
// changes width shows up. The text field runs from 146 to 1646, which makes it 1500 bytes wide.
TEST(HoldRecordTest, FieldsSitAtTheirOffsets) {
  HoldRecord held = Held("MYBBS.QWK", "G1", "JOHN", "5", "N", "PELK=1.3:G");
  held.Unused20 = "twenty";
  held.Unused65 = "sixty-five";
  held.Subject = "Subject";
  held.SenderName = "MARY";
  held.Unused1671 = "u";
  held.TypeLetter = "M";
  const std::string bytes = held.ToBytes();
  ASSERT_EQ(bytes.size(), 1677u);
  std::string expected(1677, ' ');
  // Replaces as many bytes as it inserts, so the record stays at 1677.
  auto put = [&](int offset, std::string text) { expected.replace(offset, text.size(), text); };
  put(0, "MYBBS.QWK");
  put(12, "G1");
  put(20, "twenty");
  put(40, "JOHN");
  put(65, "sixty-five");
  put(90, "Subject");
  put(146, "PELK=1.3:G");
  put(1646, "MARY");
  put(1671, "u");
  put(1672, "M");
  put(1673, "5");
  put(1676, "N");
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(HoldRecord::FromBytes(bytes).ToBytes(), bytes);
  // Fields read back keep their padding: the addressee fills the 25 bytes from 40 to 65.
  EXPECT_EQ(HoldRecord::FromBytes(bytes).Addressee, "JOHN" + std::string(21, ' '));
}

TEST(HoldFileTest, CountsWholeRecordsAndMarksDoneInPlace) {
  pc::testing::TestMachine tm;
  // Counting has a side effect: a missing hold file is created, which the next line checks.
  EXPECT_EQ(CountHeldMessages(tm.machine()), 0);
  EXPECT_TRUE(tm.Exists("C:\\PELK\\PELK-HLD.DAT"));  // created empty
  std::string bytes = Held("A.QWK", "G1", "JOHN", "1").ToBytes() +
                      Held("B.QWK", "G2", "MARY", "2").ToBytes();
  // Byte 20 of the second record, inside Unused20. It has to survive when the done flag is set.
  bytes[1677 + 20] = '\x01';  // a byte the run does not read
  // The tail is one byte short of a record. Whole division of 5030 by 1677 gives 2, where rounding
  // to the nearest would give 3.
  tm.WriteFile("C:\\PELK\\PELK-HLD.DAT", bytes + std::string(1676, 'x'));
  EXPECT_EQ(CountHeldMessages(tm.machine()), 2);
  EXPECT_EQ(ReadHeldMessage(tm.machine(), 2).PacketName, "B.QWK       ");
  SetHeldMessageDone(tm.machine(), 2, 'Y');
  std::string after = bytes + std::string(1676, 'x');
  // The done flag is the last byte of its record: index 3353 for record 2. The rest, the partial
  // tail included, must be unchanged.
  after[2 * 1677 - 1] = 'Y';
  EXPECT_EQ(tm.ReadFile("C:\\PELK\\PELK-HLD.DAT"), after);
}

// A pass keeps the file open across records, yet every read comes from the file as it is
// then (marks written beside it included), and a file closed by something else in between
// is opened again.
TEST(HoldFileTest, APassReadsAndMarksRecordsAsTheFileHoldsThem) {
  pc::testing::TestMachine tm;
  const std::string bytes = Held("A.QWK", "G1", "JOHN", "1").ToBytes() +
                            Held("B.QWK", "G2", "MARY", "2").ToBytes() +
                            Held("C.QWK", "G3", "PAUL", "3").ToBytes();
  tm.WriteFile("C:\\PELK\\PELK-HLD.DAT", bytes);
  HeldMessagePass pass(tm.machine());
  EXPECT_EQ(pass.Count(), 3);
  EXPECT_EQ(pass.Read(1).PacketName, "A.QWK       ");
  WriteHeldMessage(tm.machine(), 2, Held("Z.QWK", "G9", "ZED", "9"));  // closes all files
  EXPECT_EQ(pass.Read(2).PacketName, "Z.QWK       ");
  SetHeldMessageDone(tm.machine(), 3, 'Y');  // closes all files
  SetHeldMessageDone(tm.machine(), 1, 'Y');
  EXPECT_EQ(pass.Read(3).DoneFlag, "Y");
  pass.Finish();
  std::string after = Held("A.QWK", "G1", "JOHN", "1", "Y").ToBytes() +
                      Held("Z.QWK", "G9", "ZED", "9").ToBytes() +
                      Held("C.QWK", "G3", "PAUL", "3", "Y").ToBytes();
  EXPECT_EQ(tm.ReadFile("C:\\PELK\\PELK-HLD.DAT"), after);

  SetHeldMessagesDone(tm.machine(), {1, 3}, 'N');
  EXPECT_EQ(tm.ReadFile("C:\\PELK\\PELK-HLD.DAT"),
            Held("A.QWK", "G1", "JOHN", "1").ToBytes() + Held("Z.QWK", "G9", "ZED", "9").ToBytes() +
                Held("C.QWK", "G3", "PAUL", "3").ToBytes());
}

// A pass reads records a block at a time, yet a record the file holds only part of reads
// with code 0 for the rest, as a read of it alone does, and records before and after it
// read as the file holds them, also across blocks.
TEST(HoldFileTest, APassReadsPartRecordsAndManyBlocksAsTheFileHoldsThem) {
  pc::testing::TestMachine tm;
  std::string bytes;
  for (int k = 1; k <= 130; ++k) bytes += Held("P" + std::to_string(k) + ".QWK", "G", "X", "1").ToBytes();
  tm.WriteFile("C:\\PELK\\PELK-HLD.DAT", bytes + std::string(1000, 'x'));
  HeldMessagePass pass(tm.machine());
  EXPECT_EQ(pass.Count(), 130);
  for (int k : {1, 64, 65, 130, 2, 129}) {
    EXPECT_EQ(pass.Read(k).PacketName, Pad("P" + std::to_string(k) + ".QWK", 12)) << k;
    EXPECT_EQ(pass.RecordBytes(), bytes.substr((k - 1) * 1677, 1677)) << k;
  }
  const HoldRecord& part = pass.Read(131);
  EXPECT_EQ(part.PacketName, std::string(12, 'x'));
  EXPECT_EQ(part.Text, std::string(854, 'x') + std::string(646, '\0'));
  EXPECT_EQ(pass.RecordBytes(), std::string(1000, 'x') + std::string(677, '\0'));
  EXPECT_EQ(pass.Read(132).PacketName, std::string(12, '\0'));
  EXPECT_EQ(pass.Read(130).PacketName, Pad("P130.QWK", 12));
}

// Marking many records writes runs of them at once, yet leaves the file byte for byte as
// marking each alone would: only the flags change, a part record at the end stays, and a
// record past the end is zero-filled up to it as a write of it alone does.
TEST(HoldFileTest, MarkingManyRecordsChangesTheirFlagsOnly) {
  pc::testing::TestMachine tm;
  std::string bytes;
  for (int k = 1; k <= 150; ++k) {
    std::string record = Held("P" + std::to_string(k) + ".QWK", "G", "X", "1").ToBytes();
    record[300 + k % 7] = static_cast<char>(k);  // bytes the run does not read
    bytes += record;
  }
  const std::string tail(900, 't');
  tm.WriteFile("C:\\PELK\\PELK-HLD.DAT", bytes + tail);
  std::vector<std::int64_t> numbers;
  for (std::int64_t k = 3; k <= 140; ++k) numbers.push_back(k);  // several spans
  for (std::int64_t k : {145, 147, 148, 150, 1}) numbers.push_back(k);
  SetHeldMessagesDone(tm.machine(), numbers, 'Y');
  std::string after = bytes + tail;
  for (std::int64_t k : numbers) after[k * 1677 - 1] = 'Y';
  EXPECT_EQ(tm.ReadFile("C:\\PELK\\PELK-HLD.DAT"), after);

  SetHeldMessagesDone(tm.machine(), {149, 153}, 'N');
  after[149 * 1677 - 1] = 'N';
  after.resize(153 * 1677, '\0');
  after[153 * 1677 - 1] = 'N';
  EXPECT_EQ(tm.ReadFile("C:\\PELK\\PELK-HLD.DAT"), after);
}

// One held message against one BBS and player; why is printed when the outcome differs.
struct SelectionCase {
  HoldRecord held;
  BbsMailTarget bbs;
  std::string player;
  bool selected;
  const char* why;
};

TEST(SelectionTest, FollowsTheRuleStepByStep) {
  pc::testing::TestMachine tm;
  PelkMainState state(tm.machine());
  const BbsMailTarget mybbs{"005", "MYBBS.QWK"};
  const std::vector<SelectionCase> cases = {
      {Held("MYBBS.QWK", "G1", "john", "5"), mybbs, "JOHN ", true, "5 is 005"},
      {Held("MYBBS.QWK", "G1", "JOHN", " 05"), mybbs, "JOHN", true, "05 is 005"},
      {Held("MYBBS.QWK", "G1", "JOHN", "50"), {"5", "MYBBS.QWK"}, "JOHN", false, "050 is not 005"},
      {Held("MYBBS.QWK", "G1", "JOHN", "   "), {"000", "MYBBS.QWK"}, "JOHN", true, "blank is 000"},
      {Held("MYBBS.QWK", "G1", "MARY", "5"), mybbs, "JOHN", false, "other addressee"},
      {Held("MYBBS.QWK", "G1", "JOHN", "5", "Y"), mybbs, "JOHN", false, "done"},
      {Held("MYBBS.QWK", "G1", "JOHN", "5", " "), mybbs, "JOHN", false, "blank done flag"},
      {Held("MYBBS.QWK", "G1", "JOHN", "5"), {"5", "MYBB2.QWK"}, "JOHN", false, "other packet"},
      {Held("MY.QWK", "G1", "JOHN", "5"), mybbs, "JOHN", true, "prefix MY"},
      {Held(".QWK", "G1", "JOHN", "5"), mybbs, "JOHN", true, "leading dot"},
      {Held("MYBBS", "G1", "JOHN", "5"), mybbs, "JOHN", true, "no dot: whole name"},
      {Held("MYBBSX", "G1", "JOHN", "5"), mybbs, "JOHN", false, "no dot, longer"},
      {Held(" mybbs.qwk", "G1", "JOHN", "5"), mybbs, "JOHN", true, "held name upper-cased"},
      {Held("MYBBS.QWK", "G1", "JOHN", "5"), {"5", "mybbs.qwk"}, "JOHN", false,
       "the BBS's name as it stands"},
      {Held("MYBBS.QWK", "", "MARY", "5", "N", "V:G:PLAY=:JOHN:Y:"), mybbs, "JOHN", true,
       "new game: the player after PLAY="},
      {Held("MYBBS.QWK", "  ", "JOHN", "5", "N", "V:G:PLAY=:MARY:Y:"), mybbs, "JOHN", false,
       "new game for another"},
  };
  for (const SelectionCase& c : cases) {
    EXPECT_EQ(IsSelectedHeldMessage(state, c.held, c.bbs, c.player), c.selected) << c.why;
  }
}

TEST(MailRunListTest, ReadsTheFirstItemAndKeepsTheFile) {
  pc::testing::TestMachine tm;
  struct Case {
    std::string file;
    std::string item;
  };
  const std::vector<Case> cases = {
      {"  BBS1 BBS2\r\nIGNORED\r\n", "BBS1 BBS2"},
      {"BBS1,BBS2\r\n", "BBS1"},
      {"", ""},
      {"\"BBS1,BBS2\" X\r\n", "BBS1,BBS2"},
  };
  for (const Case& c : cases) {
    tm.WriteFile("C:\\PELK\\MAILRUN.DAT", c.file);
    EXPECT_EQ(ReadMailRunList(tm.machine()), c.item);
    EXPECT_EQ(tm.ReadFile("C:\\PELK\\MAILRUN.DAT"), c.file);  // the run deletes it when done
  }
  EXPECT_TRUE(MailRunListNames("BBS1 BBS2", "bbs2 "));
  EXPECT_TRUE(MailRunListNames("MYBBS1", "BBS"));
  EXPECT_FALSE(MailRunListNames("bbs1", "BBS1"));
  EXPECT_FALSE(MailRunListNames("BBS1", "   "));
  WriteMailRunList(tm.machine(), {"BBS1", "BBS2"});
  EXPECT_EQ(tm.ReadFile("C:\\PELK\\MAILRUN.DAT"), "BBS1 BBS2\r\n");
  EXPECT_FALSE(tm.Exists("C:\\PELK\\MAILRUN.$$$"));
  WriteMailRunList(tm.machine(), {});
  EXPECT_FALSE(tm.Exists("C:\\PELK\\MAILRUN.DAT"));
}

}  // namespace
}  // namespace pelk

// The BBS table, the packer and unpacker lookup and the command lines built from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/bbs_table.h"
#include "mail/dos_name.h"
#include "mail/packer_lookup.h"
#include "mail/packet_handling.h"
#include "mail/tests/mail_test_support.h"

namespace pelk {
namespace {

using testing::BbsRecord;
using testing::WriteConfig;

// Builds the record data by position: the delete flag at 1 and the command from 2. For an unpacker
// the data is padded or cut to 35 characters, so that the Init flag lands at position 36.
ConfigRecord Command(char kind, std::string command, char flag = 'N', char init = ' ') {
  std::string data = std::string(1, flag) + command;
  if (kind == kind::kUnpacker) {
    data.resize(35, ' ');
    data += init;
  }
  return ConfigRecord::Make(kind, data);
}

class PacketCommandsTest : public ::testing::Test {
 protected:
  pc::testing::TestMachine tm;
  // Must stay declared after tm: members are initialized in declaration order, and the state is
  // built on tm's machine.
  PelkMainState state{tm.machine()};
};

TEST_F(PacketCommandsTest, BbsTableHoldsEveryLiveLocalAndNationalEntry) {
  std::vector<ConfigRecord> records;
  for (int n = 0; n < 120; ++n) records.push_back(BbsRecord('E', "L" + std::to_string(n), "1"));
  records.push_back(BbsRecord('E', "GONE", "1", "QPACK", "QUNPACK", 'Y'));
  ConfigRecord national = BbsRecord('T', "NAT", "42", "ZIPPER", "UNZIPPER");
  national.Data.replace(38, 20, "National board      ");
  for (int n = 0; n < 90; ++n) records.push_back(n == 0 ? national : BbsRecord('T', "N" + std::to_string(n), "2"));
  WriteConfig(tm, records);
  // Slot 201 lies just past the 200 entries of the table, so this text shows whether a load writes
  // beyond them.
  state.PickerList.Lines[201] = "kept";
  LoadBbsTable(state);
  // There are 120 local and 90 national live entries, 210 in all, and the load stops at 200.
  EXPECT_EQ(state.PickerList.Count, 200);
  // RecNos holds the position in the configuration, not the slot: 120 local records, then GONE as
  // record 121, so NAT in slot 121 is record 122.
  EXPECT_EQ(state.PickerList.RecNos[121], 122);  // the deleted entry takes no slot
  EXPECT_EQ(state.PickerList.Lines[121],
            "NAT      QWK        42  ZIPPER   UNZIPPER National board      ");
  EXPECT_EQ(state.PickerList.Lines[201], "kept");
  const BbsTableEntry entry = ParseBbsTableLine(state.PickerList.Lines[121]);
  EXPECT_EQ(entry.id, "NAT");
  // The id is trimmed, while idColumns and conference keep the blanks of their fixed columns.
  EXPECT_EQ(entry.idColumns, "NAT     ");
  EXPECT_EQ(entry.packetName, "NAT.QWK");
  EXPECT_EQ(entry.conference, "42 ");
  EXPECT_EQ(entry.packer, "ZIPPER");
  EXPECT_EQ(entry.unpacker, "UNZIPPER");

  // Loading an empty configuration must also clear the slots filled before: 62 blanks, the full
  // width of a line, and record number 0.
  WriteConfig(tm, {});
  LoadBbsTable(state);
  EXPECT_EQ(state.PickerList.Count, 0);
  EXPECT_EQ(state.PickerList.Lines[200], std::string(62, ' '));
  EXPECT_EQ(state.PickerList.RecNos[200], 0);
}

TEST_F(PacketCommandsTest, LookupFindsTheWholeCommandOfTheFirstLiveRecord) {
  const std::string packer40 = "XPACK -A -EX -LONG-OPTIONS-TO-FILL-UP-40";
  ASSERT_EQ(packer40.size(), 40u);
  // The first XUNPACK is deleted and two live ones follow, so a right answer needs both skipping
  // the deleted record and stopping at the first live match.
  WriteConfig(tm, {Command('S', "XUNPACK -X", 'Y', 'N'), Command('S', "XUNPACK -E", 'N', 'Y'),
                   Command('S', "XUNPACK -T"), Command('N', packer40),
                   Command('S', "  QUNPACK -E -WITH-A-30-CHAR-LN", 'N', 'Y')});
  EXPECT_EQ(LookupPackerCommand(state, "XUNPACK", 'U'), "XUNPACK -E");
  EXPECT_EQ(state.InitFlag, "Y");
  EXPECT_EQ(LookupPackerCommand(state, "XPACK", 'P'), packer40);
  // When nothing matches, the name itself comes back as the command and InitFlag is emptied. The
  // QUNPACK record starts with two blanks, and the last lookup below finds it by a key that has
  // them too.
  EXPECT_EQ(LookupPackerCommand(state, "QUNP", 'U'), "QUNP");
  EXPECT_EQ(state.InitFlag, "");
  EXPECT_EQ(LookupPackerCommand(state, "xunpack", 'U'), "xunpack");
  EXPECT_EQ(LookupPackerCommand(state, "", 'U'), "XUNPACK -E");  // first live unpacker
  // The kind limits the search: XUNPACK exists only as an unpacker, so a packer lookup does not
  // find it.
  EXPECT_EQ(LookupPackerCommand(state, "XUNPACK", 'P'), "XUNPACK");
  // An unpacker command is 30 characters: the Init flag is not part of it.
  EXPECT_EQ(LookupPackerCommand(state, "  QUNPACK", 'U'), "QUNPACK -E -WITH-A-30-CHAR-L");
}

TEST_F(PacketCommandsTest, CommandLinesAsTheExamplesGiveThem) {
  EXPECT_EQ(BuildUnpackCommandLine("XUNPACK -E", "C:\\UP\\MYBBS.REP"),
            "XUNPACK -E C:\\UP\\MYBBS.REP >\\PELK\\WORK2");
  EXPECT_EQ(BuildPackCommandLine("XPACK -A", "C:\\UP\\MYBBS.REP", "C:\\PELK\\PELKWORK", "MYBBS"),
            "XPACK -A C:\\UP\\MYBBS.REP C:\\PELK\\PELKWORK\\MYBBS.MSG >\\PELK\\WORK2");

  WriteConfig(tm, {Command('S', "XUNPACK -E", 'N', 'Y'), Command('N', "XPACK -A")});
  state.DirectorySettings.UploadDir = "C:\\UP\\";
  PacketCommands commands = PreparePacketCommands(state, "MYBBS", "XUNPACK", "XPACK");
  EXPECT_TRUE(commands.check.ok);
  // This comes from the Init flag Y of the unpacker record. It has to be taken before the packer
  // lookup, which overwrites InitFlag.
  EXPECT_TRUE(commands.leaveEmptyPacket);
  EXPECT_EQ(state.InitFlag, " ");  // as the packer lookup left it: its position 36
  EXPECT_EQ(commands.unpackLine, "XUNPACK -E C:\\UP\\MYBBS.REP >\\PELK\\WORK2");
  // The packer builds the new packet under a name of its own beside the packet.
  EXPECT_EQ(commands.staging, "C:\\UP\\MYBBS.$$$");
  EXPECT_EQ(commands.packLine,
            "XPACK -A C:\\UP\\MYBBS.$$$ C:\\PELK\\PELKWORK\\MYBBS.MSG >\\PELK\\WORK2");

  // A relative upload directory is taken from the current directory (C:\PELK).
  state.DirectorySettings.UploadDir = "";
  commands = PreparePacketCommands(state, "MYBBS", "XUNPACK", "XPACK");
  EXPECT_EQ(commands.packet, "C:\\PELK\\MYBBS.REP");

  // A line past the 126 characters of a DOS command line is refused, not run cut short.
  state.DirectorySettings.UploadDir = "C:\\" + std::string(64, 'U') + "\\";
  commands = PreparePacketCommands(state, "MYBBS", "XUNPACK", "XPACK");
  // With 64 U's the staging path has 77 characters: 9 for "XPACK -A ", 77, 1 blank, 26 for the
  // message file and 13 for the redirection make 126.
  EXPECT_EQ(commands.packLine.size(), 126u);
  EXPECT_TRUE(commands.check.ok);
  state.DirectorySettings.UploadDir = "C:\\" + std::string(65, 'U') + "\\";
  commands = PreparePacketCommands(state, "MYBBS", "XUNPACK", "XPACK");
  // One more U gives 127. The unpack line is still far shorter, so the pack line alone causes the
  // refusal, and it is returned at full length.
  EXPECT_EQ(commands.packLine.size(), 127u);
  EXPECT_FALSE(commands.check.ok);
  EXPECT_EQ(commands.check.reason, "Command line too long (127 characters, at most 126)");
}

TEST(DosNameTest, OnlyDosFileNamesPass) {
  // These cover both ends of the length range, 1 and 8 characters, and the punctuation DOS allows
  // in a name.
  for (const char* name : {"MYBBS", "A", "12345678", "B-B_S!#$", "X{}~@^`'", "(%&)"}) {
    EXPECT_TRUE(IsDosFileName(name)) << name;
  }
  // Empty and nine-character names mark the length limits. The others hold one character that is
  // not allowed, such as a blank, a path or redirection sign, a wildcard, a control character or a
  // byte above ASCII.
  for (const char* name : {"", "123456789", "MY BBS", "MY.BBS", "A/B", "A\\B", "C:", "A>B",
                           "A<B", "A|B", "A\"B", "A*", "A?", "A+B", "A;B", "A\x01", "\xC4"}) {
    EXPECT_FALSE(IsDosFileName(name)) << name;
  }
}

}  // namespace
}  // namespace pelk

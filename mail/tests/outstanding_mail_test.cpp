// The outstanding-mail run end to end, on a temporary drive with the real qpack and
// qunpack: a successful run, and the fault runs that must lose nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mail/hold_file.h"
#include "mail/mail_listing.h"
#include "mail/outstanding_mail.h"
#include "mail/packer_commands/archive_tool.h"
#include "mail/qwk_reply.h"
#include "mail/sample_mail_run.h"
#include "mail/tests/mail_test_support.h"
#include "pc/error.h"

namespace pelk {
namespace {

using testing::BbsRecord;
using testing::WriteConfig;

constexpr char kPacket[] = "C:\\PELK\\UPLOAD\\MYBBS.REP";
constexpr char kHold[] = "C:\\PELK\\PELK-HLD.DAT";
constexpr char kMailRun[] = "C:\\PELK\\MAILRUN.DAT";
constexpr char kPlayer[] = "JOHN SMITH";

const std::string kMoveText =
    "PELK=1.3:starwar:G1:X:7:M:MESS=3:JOHN SMITH:MARY JONES:Your move:JOHN SMITH:ALL:"
    "hello all:JOHN SMITH:PAUL BROWN:Copy:PLAY:JOHN SMITH:N:MARY JONES:N:PAUL BROWN:Y";

HoldRecord Held(std::string packet, std::string gameId, std::string addressee,
                std::string conference, std::string type, std::string text,
                std::string done = "N") {
  HoldRecord held;
  held.PacketName = packet;
  held.GameId = gameId;
  held.Addressee = addressee;
  held.Subject = "Move in game G1";
  held.Text = text;
  held.SenderName = "MARY JONES";
  held.TypeLetter = type;
  held.Conference = conference;
  held.DoneFlag = done;
  return held;
}

ConfigRecord Unpacker(std::string command, char init) {
  std::string data = "N" + command;
  data.resize(35, ' ');
  return ConfigRecord::Make(kind::kUnpacker, data + init);
}

class OutstandingMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tm.MakeFolder("C:\\PELK\\UPLOAD");
    config = {BbsRecord('E', "MYBBS", "5"), BbsRecord('T', "NATBBS", "12"),
              Unpacker("QUNPACK -E", 'Y'), ConfigRecord::Make(kind::kPacker, "NQPACK -A"),
              ConfigRecord::Make(kind::kUploadDir, "C:\\PELK\\UPLOAD\\")};
    held = {Held("MYBBS.QWK", "G1", kPlayer, "5", "M", kMoveText),
            Held("MYBBS.QWK", "G1", "PAUL BROWN", "5", "M", kMoveText),
            Held("MYBBS.QWK", "G1", kPlayer, "005", "M", kMoveText, "Y"),
            Held("NATBBS.QWK", "", "", "12", "P",
                 "PELK=1.3:TRADERS::X:0:P:MESS=1:JOHN SMITH:MARY JONES:Join?:PLAY=:JOHN SMITH:Y")};
    state.SettingValue = std::string(kPlayer) + std::string(15, ' ');
  }

  // Lays out the drive: configuration, held messages, mail-run list, and a .REP made with
  // zip that already holds an earlier reply.
  void LayOut(const std::string& mailRun = "MYBBS NATBBS") {
    WriteConfig(tm, config);
    std::string bytes;
    for (const HoldRecord& record : held) bytes += record.ToBytes();
    tm.WriteFile(kHold, bytes);
    tm.WriteFile(kMailRun, mailRun + "\r\n");
    tm.MakeFolder("C:\\PELK\\SEED");
    const std::string seed = "C:\\PELK\\SEED\\MYBBS.MSG";
    WriteRepIdBlock(tm.machine(), seed, "MYBBS");
    AppendReplyMessage(state, "005", kPlayer, "MARY JONES", "Earlier",
                       "PELK=1.3:STARWAR:G1:X:6:M:MESS=1:JOHN SMITH:MARY JONES:Earlier move", seed);
    earlierMsg = tm.ReadFile(seed);
    ASSERT_EQ(packer::RunArchiveTool({"zip", "-j", "-q", tm.Host(kPacket).string(),
                                      tm.Host(seed).string()}),
              0);
    packetBefore = tm.ReadFile(kPacket);
  }

  std::string PacketNames() { return Unzip({"unzip", "-Z1"}); }
  std::string PacketMsg() { return Unzip({"unzip", "-p"}, "MYBBS.MSG"); }
  std::string Unzip(std::vector<std::string> argv, std::string member = "") {
    const auto out = tm.Root() / "unzip.out";
    argv.push_back(tm.Host(kPacket).string());
    if (!member.empty()) argv.push_back(member);
    // The listing goes to a file through the command interpreter's redirection.
    std::string line;
    for (const std::string& arg : argv) line += arg + " ";
    tm->commands.Run(line + ">C:\\UNZIP.OUT");
    return tm.ReadFile("C:\\UNZIP.OUT");
  }

  // The text rows 1 to 25, trimmed.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(tm.RowTrimmed(row));
    return rows;
  }
  bool Shows(const std::string& text) {
    for (const std::string& row : Rows()) {
      if (row == text) return true;
    }
    return false;
  }
  std::string Screen() {
    std::string all;
    for (const std::string& row : Rows()) all += row + "\n";
    return all;
  }
  char DoneFlag(int record) { return tm.ReadFile(kHold)[record * 1677 - 1]; }
  bool WorkFolderEmpty() { return std::filesystem::is_empty(tm.Host("C:\\PELK\\PELKWORK")); }

  pc::testing::TestMachine tm{pc::testing::TestMachine::Options{.keys = "x"}};
  PelkMainState state{tm.machine()};
  std::vector<ConfigRecord> config;
  std::vector<HoldRecord> held;
  std::string earlierMsg;
  std::string packetBefore;
};

TEST_F(OutstandingMailTest, NothingHappensWithoutBothWorkFiles) {
  WriteConfig(tm, config);
  tm.WriteFile(kMailRun, "MYBBS\r\n");
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::NothingOutstanding);
  EXPECT_TRUE(tm.Exists(kHold));
  EXPECT_EQ(tm.ReadFile(kHold), "");
  EXPECT_EQ(tm.ReadFile(kMailRun), "MYBBS\r\n");
  EXPECT_EQ(tm.RowTrimmed(9), "");
}

TEST_F(OutstandingMailTest, AnswersHeldMessagesIntoTheRebuiltPacket) {
  LayOut();
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Completed);

  // The replies follow the earlier one, as the reply writer lays them out.
  PelkMainState expected(tm.machine());
  const std::string scratch = "C:\\PELK\\SEED\\EXPECT.MSG";
  AppendReplyMessage(expected, "005", kPlayer, "MARY JONES", held[0].Subject, kMoveText, scratch);
  AppendReplyMessage(expected, "005", kPlayer, "PAUL BROWN", held[0].Subject,
                     "PELK=1.3:starwar:G1:X:7:M:MESS=3:JOHN SMITH:MARY JONES:Your move:JOHN SMITH:"
                     "ALL:hello all:JOHN SMITH:PAUL BROWN:Copy:PLAY:JOHN SMITH:N:MARY JONES:N:"
                     "PAUL BROWN:Y",
                     scratch);
  EXPECT_EQ(PacketNames(), "MYBBS.MSG\n");
  EXPECT_EQ(PacketMsg(), earlierMsg + tm.ReadFile(scratch));
  // The national BBS had no packet: one holding its id block and the new-game reply is made.
  EXPECT_TRUE(tm.Exists("C:\\PELK\\UPLOAD\\NATBBS.REP"));

  EXPECT_FALSE(tm.Exists(kHold));
  EXPECT_FALSE(tm.Exists(kMailRun));
  EXPECT_FALSE(tm.Exists("C:\\PELK\\WORK2"));
  EXPECT_TRUE(WorkFolderEmpty());
  EXPECT_EQ(state.SettingValue, "John Smith");
  EXPECT_EQ(tm->screen.ViewportTop(), 5);
  EXPECT_EQ(tm->screen.ViewportBottom(), 20);

  const std::string date = "21/12/26 14:30 ";
  EXPECT_TRUE(Shows("Processing mail for MYBBS   .REP for conference 005")) << Screen();
  EXPECT_TRUE(Shows(NameColumn("Mary Jones") + " " + NameColumn("Starwar") + " " + date +
                    "Move       7"))
      << Screen();
  EXPECT_TRUE(Shows(NameColumn("Paul Brown") + " " + NameColumn("Starwar") + " " + date +
                    "Move       7"));
  EXPECT_TRUE(Shows("Processing mail for NATBBS  .REP for conference 012"));
  EXPECT_TRUE(Shows(NameColumn("Mary Jones") + " " + NameColumn("Traders") +
                    " ***New Game*** Prompt     0"))
      << Screen();
  EXPECT_TRUE(Shows(std::string(kListingRule)));
  tm.SavePng("mail_run_success");
  // The run did not wait: the key is still there.
  EXPECT_EQ(tm->keyboard.Poll(), "x");
}

TEST_F(OutstandingMailTest, FailingUnpackerLeavesEverythingForTheNextRun) {
  struct Fault {
    const char* name;
    std::string unpackerName;
    std::string damagedPacket;  // empty: the packet made with zip
    std::string why;
    std::string output;
  };
  const std::vector<Fault> faults = {
      {"missing unpacker", "NOSUCH", "", "MYBBS not processed: Unpacker failed (exit status 1).",
       "Bad command or file name"},
      {"damaged packet", "QUNPACK", "PK\x03\x04 damaged",
       "MYBBS not processed: Unpacker failed (exit status 9).", "qunpack: damaged or not a ZIP"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    config[0] = BbsRecord('E', "MYBBS", "5", "QPACK", fault.unpackerName);
    LayOut("MYBBS");
    if (!fault.damagedPacket.empty()) {
      tm.WriteFile(kPacket, fault.damagedPacket);
      packetBefore = fault.damagedPacket;
    }
    tm.SetKeys("x");
    EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Failed);
    EXPECT_EQ(tm.ReadFile(kPacket), packetBefore);
    EXPECT_EQ(DoneFlag(1), 'N');
    EXPECT_EQ(DoneFlag(2), 'N');
    EXPECT_EQ(tm.ReadFile(kMailRun), "MYBBS\r\n");
    EXPECT_TRUE(WorkFolderEmpty());
    EXPECT_FALSE(tm.Exists("C:\\PELK\\WORK2"));
    EXPECT_TRUE(Shows(fault.why)) << Screen();
    EXPECT_NE(Screen().find(fault.output), std::string::npos) << Screen();
    EXPECT_TRUE(Shows("Its packet is as it was and its messages stay to be answered."));
    EXPECT_TRUE(Shows("Mail kept for the next run. Press any key to continue."));
    EXPECT_THROW(tm->keyboard.Poll(), pc::ProgramEnd);  // the key was taken
    state.SettingValue = kPlayer;
  }
}

TEST_F(OutstandingMailTest, FailingPackerPutsThePacketBackAndTheMessagesAgain) {
  config[3] = ConfigRecord::Make(kind::kPacker, "NQPACK -X");  // qpack refuses the option
  LayOut("MYBBS NATBBS");
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Failed);
  EXPECT_EQ(tm.ReadFile(kPacket), packetBefore);
  EXPECT_FALSE(tm.Exists("C:\\PELK\\UPLOAD\\NATBBS.REP"));  // it had none before
  for (int record : {1, 2, 4}) EXPECT_EQ(DoneFlag(record), 'N') << record;
  EXPECT_EQ(DoneFlag(3), 'Y');
  EXPECT_EQ(tm.ReadFile(kMailRun), "MYBBS NATBBS\r\n");
  EXPECT_TRUE(WorkFolderEmpty());
  EXPECT_TRUE(Shows("MYBBS not processed: Packer failed (exit status 2).")) << Screen();
  EXPECT_TRUE(Shows("qpack: usage: qpack -A PACKET FILE..."));
  EXPECT_EQ(state.PlayerTotal, 0);

  // With the packer set right, the same run goes through.
  config[3] = ConfigRecord::Make(kind::kPacker, "NQPACK -A");
  WriteConfig(tm, config);
  state.SettingValue = kPlayer;
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Completed);
  EXPECT_NE(PacketMsg(), earlierMsg);
  EXPECT_FALSE(tm.Exists(kHold));
}

TEST_F(OutstandingMailTest, BadBbsIdIsSkippedAndKept) {
  config.push_back(BbsRecord('E', "MY BBS", "5"));
  held.push_back(Held("MY BBS.QWK", "G1", kPlayer, "5", "M", kMoveText));
  LayOut("MYBBS MY BBS");
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Failed);
  EXPECT_EQ(DoneFlag(1), 'Y');  // the good BBS went through
  EXPECT_EQ(DoneFlag(5), 'N');
  EXPECT_NE(PacketMsg(), earlierMsg);
  EXPECT_EQ(tm.ReadFile(kMailRun), "MY BBS\r\n");
  EXPECT_TRUE(Shows("MY BBS not processed: the BBS id is not a DOS file name.")) << Screen();
}

TEST_F(OutstandingMailTest, SampleMailRunIsAnsweredByARun) {
  config = {BbsRecord('E', "LOCALBBS", "5"), BbsRecord('T', "NATBBS", "12"),
            Unpacker("QUNPACK -E", ' '), ConfigRecord::Make(kind::kPacker, "NQPACK -A"),
            ConfigRecord::Make(kind::kUploadDir, "C:\\PELK\\UPLOAD\\")};
  WriteConfig(tm, config);
  WriteSampleMailRun(tm.machine(), {kPlayer, {{"LOCALBBS", "5"}, {"NATBBS", "12"}}});
  EXPECT_EQ(tm.ReadFile(kMailRun), "LOCALBBS NATBBS\r\n");
  EXPECT_EQ(tm.ReadFile(kHold).size(), 5u * 1677);
  const std::string before = tm.ReadFile("C:\\PELK\\UPLOAD\\LOCALBBS.REP");
  EXPECT_TRUE(WorkFolderEmpty());
  EXPECT_FALSE(tm.Exists("C:\\PELK\\WORK2"));

  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Completed);
  EXPECT_NE(tm.ReadFile("C:\\PELK\\UPLOAD\\LOCALBBS.REP"), before);
  EXPECT_TRUE(Shows(NameColumn("Paul Brown") + " " + NameColumn("Starwar") +
                    " 21/12/26 14:30 Move       7"))
      << Screen();
  EXPECT_TRUE(Shows(NameColumn("Mary Jones") + " " + NameColumn("Traders") +
                    " ***New Game*** Prompt     0"))
      << Screen();
}

}  // namespace
}  // namespace pelk

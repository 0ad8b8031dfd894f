// The outstanding-mail run end to end, on a temporary drive with the real qpack and
// qunpack: a successful run, and the fault runs that must lose nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "mail/message_fields.h"
#include "config/name_text.h"
#include "config/player_total.h"
#include "mail/delivery_note.h"
#include "mail/held_message_selection.h"
#include "mail/hold_file.h"
#include "mail/mail_listing.h"
#include "mail/outstanding_mail.h"
#include "mail/packer_commands/archive_tool.h"
#include "mail/qwk_reply.h"
#include "mail/sample_mail_run.h"
#include "mail/tests/mail_test_support.h"
#include "pc/error.h"
#include "pc/fault_injector.h"

namespace pelk {
namespace {

using testing::BbsRecord;
using testing::WriteConfig;

// Runs ProcessOutstandingMail on a temporary drive and checks what it leaves in packets, hold
// file, mail-run list, work folder, screen and keyboard. A test changes the config and held
// vectors first, then LayOut writes them out, builds the packet and remembers its bytes. Expected
// replies come from AppendReplyMessage, so the tests cover which replies are sent, not their byte
// layout. A completed run deletes its two work files; a failed one keeps them for the next.
constexpr char kPacket[] = "C:\\PELK\\UPLOAD\\MYBBS.REP";
constexpr char kHold[] = "C:\\PELK\\PELK-HLD.DAT";
constexpr char kMailRun[] = "C:\\PELK\\MAILRUN.DAT";
constexpr char kPlayer[] = "JOHN SMITH";

// The type letter is field six, MESS=3 announces three sender, recipient and text triples, and
// name and flag pairs follow PLAY. Paul Brown's Y is what gets him a reply to this M message.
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
    // For JOHN SMITH only the first and last are work: the second is addressed to PAUL BROWN and
    // the third is already done. The last has no addressee.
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
    // On a second call in one test the seed file is still there: its id block is left alone and
    // the earlier reply is added once more. earlierMsg is read back afterwards, so it matches
    // whatever has piled up.
    WriteRepIdBlock(tm.machine(), seed, "MYBBS");
    AppendReplyMessage(state, "005", kPlayer, "MARY JONES", "Earlier",
                       "PELK=1.3:STARWAR:G1:X:6:M:MESS=1:JOHN SMITH:MARY JONES:Earlier move", seed);
    earlierMsg = tm.ReadFile(seed);
    // -j drops the folders, so the packet's member is named just MYBBS.MSG.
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
  // A run on a fresh layout whose k-th file operation finds the disk full; false when the
  // failure ended the run (and the program) rather than one BBS.
  bool RunWithDiskFullAt(int k, const std::string& mailRun) {
    LayOut(mailRun);
    tm.SetKeys("x");
    state.SettingValue = kPlayer;
    pc::FaultInjector injector(k, pc::ErrorCode::DiskFull);
    try {
      ProcessOutstandingMail(state);
    } catch (const pc::DosError&) {
      return false;
    }
    return true;
  }
  bool WorkFolderEmpty() { return std::filesystem::is_empty(tm.Host("C:\\PELK\\PELKWORK")); }

  static pc::testing::TestMachine::Options WithKeys(std::string keys) {
    pc::testing::TestMachine::Options options;
    options.keys = std::move(keys);
    return options;
  }
  // Declared before state, which is built on its machine. The one key waiting gets a failed run
  // past its prompt, and a completed run must leave it there.
  pc::testing::TestMachine tm{WithKeys("x")};
  PelkMainState state{tm.machine()};
  std::vector<ConfigRecord> config;
  std::vector<HoldRecord> held;
  std::string earlierMsg;
  std::string packetBefore;
};

// The move count of a listing line: the field's leading number rounded, right-aligned in
// five characters as "%5.0f" gives it; past five characters "%" and the number.
TEST(MoveCountColumnTest, RoundedNumberRightAlignedInFive) {
  const std::pair<const char*, const char*> cases[] = {
      {"7", "    7"},        {"", "    0"},         {"abc", "    0"},     {" 12xyz", "   12"},
      {"-0.4", "    0"},     {"2.5", "    3"},      {"-2.5", "   -3"},    {"99999", "99999"},
      {"99999.4", "99999"},  {"-9999", "-9999"},   {"100000", "%100000"}, {"-10000", "%-10000"},
      {"1E3", " 1000"},      {"+42", "   42"},     {"007", "    7"},     {"-", "    0"},
      {"12e", "   12"},      {"12.", "   12"},     {"3d1", "   30"},    {"- 5", "    0"},
      {"1234567890123456789", "%1234567890123456768"},
  };
  for (const auto& [field, column] : cases) EXPECT_EQ(MoveCountColumn(field), column) << field;
}

// With no hold file the run stops before it announces the player, so row 9 stays blank. It leaves
// an empty hold file behind and does not touch the mail-run list.
TEST_F(OutstandingMailTest, NothingHappensWithoutBothWorkFiles) {
  WriteConfig(tm, config);
  tm.WriteFile(kMailRun, "MYBBS\r\n");
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::NothingOutstanding);
  EXPECT_TRUE(tm.Exists(kHold));
  EXPECT_EQ(tm.ReadFile(kHold), "");
  EXPECT_EQ(tm.ReadFile(kMailRun), "MYBBS\r\n");
  EXPECT_EQ(tm.RowTrimmed(9), "");
}

// A delivery an earlier run left unfinished (its packet in place, its messages not yet
// marked) is finished first, also when the run then finds nothing to do: the mail-run list
// went before the run ended.
TEST_F(OutstandingMailTest, AnUnfinishedDeliveryIsFinishedEvenWithNothingOutstanding) {
  LayOut("MYBBS");
  WriteDeliveryNote(tm.machine(), {{kPacket, "C:\\PELK\\UPLOAD\\MYBBS.$$$",
                                    {{1, HeldMessageFingerprint(held[0].ToBytes())}}}});
  tm.machine().files.DeleteFiles(kMailRun);
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::NothingOutstanding);
  EXPECT_EQ(DoneFlag(1), 'Y');
  EXPECT_EQ(DoneFlag(2), 'N');
  EXPECT_FALSE(tm.Exists("C:\\PELK\\MAILNOTE.DAT"));
}

// MYBBS gets two replies from the first held message, one to its sender and one to Paul Brown.
// NATBBS takes the other path, with no packet to unpack.
TEST_F(OutstandingMailTest, AnswersHeldMessagesIntoTheRebuiltPacket) {
  LayOut();
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Completed);

  // The replies follow the earlier one, as the reply writer lays them out.
  PelkMainState expected(tm.machine());
  const std::string scratch = "C:\\PELK\\SEED\\EXPECT.MSG";
  // The scratch file gets no id block, because it stands for what follows earlierMsg. The run has
  // to widen conference 5 to 005 for these bytes to match.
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

// Both faults strike before anything is repacked. NOSUCH matches no configured command, so the
// bare name is run and the command interpreter reports the error; with the damaged packet the real
// unpacker starts and refuses it.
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
    // The failed run before this one took its key, so each pass needs a new one.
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

// Here the failure comes after unpacking, when the packet is due to be rebuilt. The run has to put
// the old packet back, leave none for NATBBS, and have the done flags at N, or the next run would
// pass over unanswered messages.
TEST_F(OutstandingMailTest, FailingPackerPutsThePacketBackAndTheMessagesAgain) {
  config[3] = ConfigRecord::Make(kind::kPacker, "NQPACK -X");  // qpack refuses the option
  LayOut("MYBBS NATBBS");
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Failed);
  EXPECT_EQ(tm.ReadFile(kPacket), packetBefore);
  EXPECT_FALSE(tm.Exists("C:\\PELK\\UPLOAD\\NATBBS.REP"));  // it had none before
  // Record 2 is addressed to Paul Brown, so records 1 and 4 are the ones that would show a flag
  // set too early.
  for (int record : {1, 2, 4}) EXPECT_EQ(DoneFlag(record), 'N') << record;
  EXPECT_EQ(DoneFlag(3), 'Y');
  EXPECT_EQ(tm.ReadFile(kMailRun), "MYBBS NATBBS\r\n");
  EXPECT_TRUE(WorkFolderEmpty());
  EXPECT_TRUE(Shows("MYBBS not processed: Packer failed (exit status 2).")) << Screen();
  EXPECT_TRUE(Shows("qpack: usage: qpack -A PACKET FILE..."));
  EXPECT_EQ(state.PlayerTotal, 0);

  // With the packer set right, the same run goes through.
  config[3] = ConfigRecord::Make(kind::kPacker, "NQPACK -A");
  // Only the configuration is written again: the second run has to work from the files the failed
  // one left.
  WriteConfig(tm, config);
  state.SettingValue = kPlayer;
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Completed);
  EXPECT_NE(PacketMsg(), earlierMsg);
  EXPECT_FALSE(tm.Exists(kHold));
}

TEST_F(OutstandingMailTest, AFailureAfterThePacketWasReplacedSaysTheRepliesWentOut) {
  // The first fault that leaves the new packet in place with its messages not yet marked:
  // the listing says so, and the next run marks them without answering them again.
  // The first BBS's messages are marked as soon as its packet is in place (the last one's
  // wait for the end of the run, which deletes the hold file).
  bool seen = false;
  for (int k = 1; k < 200 && !seen; ++k) {
    // A failure outside the BBS's steps ends the program.
    if (!RunWithDiskFullAt(k, "MYBBS NATBBS")) continue;
    if (!tm.Exists(kHold) || tm.ReadFile(kPacket) == packetBefore || DoneFlag(1) == 'Y') continue;
    seen = true;
    EXPECT_TRUE(Shows("Its replies are in its packet; the next run marks its messages answered."))
        << Screen();
    EXPECT_EQ(tm.ReadFile(kMailRun), "MYBBS\r\n");
    const std::string delivered = PacketMsg();
    state.SettingValue = kPlayer;
    EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Completed);
    EXPECT_EQ(PacketMsg(), delivered);  // nothing answered twice
  }
  EXPECT_TRUE(seen);
}

// An id listed twice (a local and a national entry) is answered in two passes over one
// packet. When the first pass's messages cannot be marked and the program is then killed
// during the second pass, the next run still answers every message once: the first pass's
// delivery is finished before the second pass makes its new packet.
TEST_F(OutstandingMailTest, AnIdListedTwiceAnswersEachMessageOnceWhateverEndsTheSecondPass) {
  config[1] = BbsRecord('T', "MYBBS", "12");
  held = {Held("MYBBS.QWK", "G1", kPlayer, "5", "M", kMoveText),
          Held("MYBBS.QWK", "G2", kPlayer, "12", "M", kMoveText)};
  held[0].Subject = "Local move";
  held[1].Subject = "National move";
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  auto expectEachAnsweredOnce = [&](const std::string& why) {
    const std::string msg = PacketMsg();
    EXPECT_EQ(count(msg, "Local move"), 2) << why;  // to its sender and to the copy asked for
    EXPECT_EQ(count(msg, "National move"), 2) << why;
  };
  // The first fault that leaves the first pass's packet in place with its messages unmarked.
  int markFault = 0;
  for (int k = 1; k < 200 && markFault == 0; ++k) {
    if (!RunWithDiskFullAt(k, "MYBBS")) continue;
    if (Shows("Its replies are in its packet; the next run marks its messages answered.")) markFault = k;
  }
  ASSERT_NE(markFault, 0);
  std::int64_t operations = 0;
  {
    LayOut("MYBBS");
    state.SettingValue = kPlayer;
    pc::FaultInjector counter(0, pc::ErrorCode::DiskFull);
    ProcessOutstandingMail(state);
    operations = counter.Operations();
  }
  for (std::int64_t kill = markFault + 1; kill <= operations; ++kill) {
    const std::string why = "killed at file operation " + std::to_string(kill);
    LayOut("MYBBS");
    tm.SetKeys("x");
    state.SettingValue = kPlayer;
    {
      pc::FaultInjector end(kill, pc::ProgramEnd(137));
      pc::FaultInjector fail(markFault, pc::ErrorCode::DiskFull);
      try {
        ProcessOutstandingMail(state);
      } catch (const pc::ProgramEnd&) {
      }
    }
    tm->files.CloseAllFiles();
    state.SettingValue = kPlayer;
    tm.SetKeys("x");
    ProcessOutstandingMail(state);
    expectEachAnsweredOnce(why);
    if (HasFailure()) return;
  }
}

// A held message answered as the steps are defined, each step on the shared field store:
// the replies it writes and the listing it prints (colour and text of each print).
struct DefinedAnswer {
  std::string replies;
  std::vector<std::pair<int, std::string>> prints;
};

void AnswerAsDefined(PelkMainState& state, const HoldRecord& held, DefinedAnswer& out) {
  auto print = [&](int colour, std::string text) {
    if (!out.prints.empty() && out.prints.back().first == colour) out.prints.back().second += text;
    else out.prints.emplace_back(colour, std::move(text));
  };
  SplitColonFields(state, held.Text, "ZZZZZZZZZ");
  const int countField = FindCountField(state, "MESS");
  const int triples = TriplesHeld(state, countField);
  const std::string sender = TrimTrailingBlanks(held.SenderName);
  std::string typeLetter = held.TypeLetter;
  for (int k = 0; k < triples; ++k) {
    const std::string from = TrimTrailingBlanks(MessageField(state, countField + 1 + 3 * k));
    std::string to = TrimTrailingBlanks(MessageField(state, countField + 2 + 3 * k));
    const std::string flag = RecipientFlag(state, to);
    std::string text;
    bool reply = false;
    if (to == sender) {
      text = held.Text;
      reply = true;
    } else if (to == "ALL") {
      continue;
    } else {
      typeLetter = held.TypeLetter == "R" ? "R" : "M";
      state.MessageFields[6] = typeLetter;
      text = JoinMessageFields(state);
      for (std::string& slot : state.MessageFields) slot.clear();
      reply = held.TypeLetter == "R" || flag == "Y";
    }
    if (reply) {
      if (auto bytes = BuildReplyMessage(state, "005", from, to, held.Subject, text)) out.replies += *bytes;
    }
    print(14, NameColumn(ProperName(to)) + " ");
    SplitColonFields(state, held.Text, "ZZZZZZZ");
    std::string program = MessageField(state, 2);
    ProperName(program);
    if (state.FieldCount >= 2) state.MessageFields[2] = program;
    print(14, NameColumn(program) + " ");
    if (TrimBlanks(held.GameId).empty()) {
      print(12, "***New Game*** ");
    } else {
      print(14, ListingDateTime(state.Pc.clock.Now()));
    }
    print(14, std::string(TypeColumn(typeLetter)));
    print(14, MoveCountColumn(MessageField(state, 5)));
  }
}

// Prints in a row of one colour, taken together: how they are cut does not show.
struct PrintLog : pc::Screen::PrintListener {
  std::vector<std::pair<int, std::string>> prints;
  void OnPrint(std::string_view text, int foreground, int, bool) override {
    if (!prints.empty() && prints.back().first == foreground) prints.back().second += text;
    else prints.emplace_back(foreground, std::string(text));
  }
};

// The run answers each held message as its steps are defined, for texts of every shape the
// steps tell apart: the sender's triple, "ALL", other recipients with and without a copy
// asked for, results, prompts and new games, fields beginning with each key the steps use,
// blanks and control characters, more than 500 fields, too few fields for the triples.
TEST_F(OutstandingMailTest, EachMessageIsAnsweredAsItsStepsAreDefined) {
  std::mt19937 random(20261229);
  const std::string pieces[] = {":", ":", ":", "JOHN SMITH", "MARY JONES", "PAUL BROWN", "ALL",
                                "PLAY", "PLAY=", "Y", "N", "MESS=2", "MESS=1", " ", "  ", "\t",
                                "zzzzzzz", "ZZZZZZZZZ", std::string(16, 'z'), std::string(18, 'Z'),
                                "starwar", "playful", "7", "-3.5", "x"};
  held.clear();
  for (int n = 0; n < 200; ++n) {
    // The game program's field is shown in its proper form, which a "PLAY" field loses.
    const char* programs[] = {"starwar", "PLAY", "PLAYERS", "MARY JONES", "pelkwar"};
    const std::string program = programs[random() % std::size(programs)];
    std::string text = n % 5 == 0 ? "PELK=1.3:" + program + "::X:0:P:MESS=2:JOHN SMITH:MARY JONES:Hi:"
                                  : "PELK=1.3:" + program + ":G1:X:7:M:MESS=3:";
    for (int k = random() % 40; k > 0; --k) text += pieces[random() % std::size(pieces)];
    if (n % 7 == 0) {
      for (int k = 0; k < 520; ++k) text += ":f";
    }
    const char* types[] = {"M", "R", "P"};
    HoldRecord record = Held("MYBBS.QWK", n % 5 == 0 ? "" : "G1", kPlayer, "5", types[n % 3],
                             n % 5 == 0 ? text + ":PLAY=:JOHN SMITH" : text);
    record.SenderName = n % 2 ? "MARY JONES" : "PAUL BROWN";
    record.Subject = "Subject " + std::to_string(n);
    held.push_back(record);
  }
  // The first split ends one field after its key field; the reply to the sender is of the
  // whole text, whose split with the reply writer's key goes on past it.
  held.push_back(Held("MYBBS.QWK", "G1", kPlayer, "5", "M",
                      "PELK=1.3:starwar:G1:X:7:M:MESS=2:A:MARY JONES:t1:ZZZZZZZZZ:A:PAUL BROWN:t2"));
  held.back().SenderName = "MARY JONES";
  // A result's copy for another recipient after a line ends with the line's key field, one
  // with trailing blanks, and one all blanks.
  for (const char* rest : {":zzzzzzz:B  :C:D", ":zzzzzzz:   :C:D", ":ZZZZZZZZZZZZZZZZZZ:B:C"}) {
    held.push_back(Held("MYBBS.QWK", "G1", kPlayer, "5", "R",
                        std::string("PELK=1.3:starwar:G1:X:7:R:MESS=3:A:PAUL BROWN:t1:x:y:z") + rest));
    held.back().SenderName = "MARY JONES";
  }
  // Once the first triple's line is shown, field 2 reads "Play": no longer a "PLAY" field
  // that would ask a copy for Paul Brown.
  held.push_back(Held("MYBBS.QWK", "G1", kPlayer, "5", "M",
                      "PELK=1.3:PLAY:G1:X:7:M:MESS=2:A:MARY JONES:t:A:PAUL BROWN:Y"));
  // Last, a new game for somebody else: its selection's split is what the store holds.
  held.push_back(Held("MYBBS.QWK", "", kPlayer, "5", "P", "PELK=1.3:x::X:0:P:MESS=1:A:B:t:PLAY=:SOMEONE"));
  LayOut("MYBBS");
  DefinedAnswer expected;
  PelkMainState defined(tm.machine());
  const BbsMailTarget target{"5", "MYBBS"};
  for (const HoldRecord& record : held) {
    if (IsSelectedHeldMessage(defined, record, target, kPlayer)) AnswerAsDefined(defined, record, expected);
  }
  PrintLog log;
  tm->screen.SetPrintListener(&log);
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Completed);
  tm->screen.SetPrintListener(nullptr);
  EXPECT_EQ(PacketMsg(), earlierMsg + expected.replies);
  ASSERT_FALSE(expected.prints.empty());
  const auto heading = std::find_if(log.prints.begin(), log.prints.end(), [](const auto& p) {
    return p.second == kListingRule;
  });
  ASSERT_NE(heading, log.prints.end());
  const std::vector<std::pair<int, std::string>> shown(
      heading + 1, heading + 1 + static_cast<std::ptrdiff_t>(std::min(
                                     expected.prints.size(),
                                     static_cast<std::size_t>(log.prints.end() - heading - 1))));
  EXPECT_EQ(shown, expected.prints);
  // The field store as the last message's steps left it.
  EXPECT_EQ(state.FieldCount, defined.FieldCount);
  EXPECT_EQ(state.FoundField, defined.FoundField);
  for (int n = 1; n <= defined.FieldCount; ++n) EXPECT_EQ(state.MessageFields[n], defined.MessageFields[n]) << n;
}

TEST_F(OutstandingMailTest, APacketThatIsNoFileIsRefusedBeforeAnythingRuns) {
  LayOut("MYBBS");
  std::filesystem::remove(tm.Host(kPacket));
  ASSERT_EQ(mkfifo(tm.Host(kPacket).c_str(), 0600), 0);  // an unpacker would wait on it
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Failed);
  EXPECT_TRUE(Shows("MYBBS not processed: packet C:\\PELK\\UPLOAD\\MYBBS.REP is not a file."))
      << Screen();
  EXPECT_EQ(DoneFlag(1), 'N');
  EXPECT_EQ(tm.ReadFile(kMailRun), "MYBBS\r\n");
  EXPECT_TRUE(WorkFolderEmpty());
}

// The id holds a space, which also separates ids in the mail-run list. MYBBS is finished and
// leaves the list, but the result is Failed and the hold file stays for record 5.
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

// The work files come from WriteSampleMailRun instead of LayOut, so a change to the record size or
// list format that it does not follow shows up here.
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


// MYBBS keeps its reply file unchanged and no packet may appear where there was none. The run
// still counts as completed, and the hold file goes with Paul Brown's message in it.
TEST_F(OutstandingMailTest, BbsWithoutMailIsRepackedWithNoHeading) {
  // MYBBS has a packet but no mail for the player; EMPTYBBS has neither packet nor mail.
  config.push_back(BbsRecord('E', "EMPTYBBS", "7"));
  // Both records are copied before the old vector is replaced, so held can stand on both sides.
  held = {held[1], held[3]};
  LayOut("MYBBS NATBBS EMPTYBBS");
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Completed) << Screen();
  EXPECT_EQ(PacketMsg(), earlierMsg);
  EXPECT_FALSE(tm.Exists("C:\\PELK\\UPLOAD\\EMPTYBBS.REP"));
  EXPECT_FALSE(tm.Exists(kHold));
  EXPECT_TRUE(WorkFolderEmpty());

  const std::vector<std::string> rows = Rows();
  const auto first = std::find(rows.begin(), rows.end(),
                               "Processing mail for MYBBS   .REP for conference 005");
  ASSERT_NE(first, rows.end()) << Screen();
  const std::vector<std::string> expected = {
      "Processing mail for MYBBS   .REP for conference 005",
      "Processing mail for NATBBS  .REP for conference 012",
      std::string(kListingHeading),
      std::string(kListingRule),
      NameColumn("Mary Jones") + " " + NameColumn("Traders") + " ***New Game*** Prompt     0",
      std::string(kListingRule),
      "Processing mail for EMPTYBBS.REP for conference 007",
  };
  ASSERT_GE(rows.end() - first, static_cast<long>(expected.size()));
  EXPECT_EQ(std::vector<std::string>(first, first + expected.size()), expected) << Screen();

  // Colours: the BBS line, the heading, the rule and a new-game listing line.
  const int row = static_cast<int>(first - rows.begin()) + 1;
  struct ColourCase { int row, firstColumn, lastColumn, colour; };
  // In the BBS line, columns 21 to 48 run from the packet name to the blank before the conference,
  // and 49 to 51 are its three digits. In the listing line the new-game mark starts at 53, after
  // two 25-character columns with a blank behind each.
  const std::vector<ColourCase> colours = {
      {row, 1, 20, 15}, {row, 21, 48, 7}, {row, 49, 51, 14}, {row + 2, 1, 79, 3},
      {row + 3, 1, 79, 11}, {row + 4, 1, 52, 14}, {row + 4, 53, 67, 12}, {row + 4, 68, 79, 14},
      {row + 5, 1, 79, 11}};
  for (const ColourCase& c : colours) {
    for (int column = c.firstColumn; column <= c.lastColumn; ++column) {
      EXPECT_EQ(tm.CellAt(c.row, column).fg, c.colour) << c.row << "," << column;
    }
  }
}


// A list that names no configured BBS still makes a completed run: both work files go, and the
// held messages with them, unanswered.
TEST_F(OutstandingMailTest, RunThatNamesNoBbsShowsItsFramesBetweenTheBands) {
  LayOut("NOSUCH");
  tm->screen.FilledBox(0, 0, 639, 349, 4);  // a backdrop to tell the run's boxes from
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Completed);
  EXPECT_FALSE(tm.Exists(kHold));
  EXPECT_FALSE(tm.Exists(kMailRun));
  // These are code page 437 box characters. Two corners and 50 dashes make 52 columns, so a frame
  // starting at index 14 has its right side at 65.
  const std::string top = "\xDA" + std::string(50, '\xC4') + "\xBF";
  const std::string bottom = "\xC0" + std::string(50, '\xC4') + "\xD9";
  EXPECT_EQ(tm.Row(5).substr(14, 52), top);
  EXPECT_EQ(tm.Row(7).substr(14, 52), bottom);
  EXPECT_EQ(tm.Row(6)[14], '\xB3');
  EXPECT_EQ(tm.Row(6)[65], '\xB3');
  EXPECT_EQ(tm.RowTrimmed(8), "");
  EXPECT_EQ(tm.RowTrimmed(9), "Processing outstanding mail for John Smith.");
  EXPECT_EQ(tm.RowTrimmed(10), "Current player will be changed when mail processed.");
  EXPECT_EQ(tm.Row(11).substr(18, 43), "\xDA" + std::string(41, '\xC4') + "\xBF");
  EXPECT_EQ(tm.Row(13).substr(18, 43), "\xC0" + std::string(41, '\xC4') + "\xD9");
  // Column 19 is the left edge of the lower box and lies inside the upper frame; row 8 is left out
  // because it is blank.
  for (int row : {5, 6, 7, 9, 10, 11, 12, 13}) EXPECT_EQ(tm.CellAt(row, 19).fg, 15) << row;
  struct PixelCase { int x, y, colour; };
  // Both sides of each band edge are tried: 50 to 52 and 290 to 292 are the bands, and 49 and 293
  // must still show the backdrop. At 14 pixel lines a row, text rows 5 to 20 cover 56 to 279,
  // inside the cleared part.
  for (const PixelCase& p : std::vector<PixelCase>{{0, 49, 4}, {0, 50, 9}, {639, 52, 9}, {320, 53, 0},
                                                {639, 289, 0}, {0, 290, 9}, {639, 292, 9}, {0, 293, 4}}) {
    EXPECT_EQ(tm.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}


// Varies the recipients, the type and Paul Brown's play flag. In these cases ALL gets no reply and
// no line, the sender gets a reply if a triple names her, and Paul Brown gets one for a result or
// a Y flag.
TEST_F(OutstandingMailTest, TripleCasesDecideRepliesAndTheTypeColumn) {
  // The held message comes from MARY JONES; PAUL BROWN is another player in the game.
  struct Reply {
    std::string to;
    std::string field6;  // empty: the held text itself
  };
  struct Case {
    std::string type;
    std::vector<std::string> recipients;
    std::string paulFlag;
    std::vector<Reply> replies;
    std::vector<std::string> lines;  // name and type column of each listing line
  };
  // The two P rows differ just in order: Mary Jones is listed as Prompt when she comes first and
  // as Move when second. The R row gets Paul Brown a reply in spite of his N. The last row has
  // nothing to send or list and must still complete.
  const std::vector<Case> cases = {
      {"M", {"MARY JONES", "ALL", "PAUL BROWN"}, "N", {{"MARY JONES", ""}},
       {"Mary Jones|Move   ", "Paul Brown|Move   "}},
      {"P", {"MARY JONES", "PAUL BROWN"}, "N", {{"MARY JONES", ""}},
       {"Mary Jones|Prompt ", "Paul Brown|Move   "}},
      {"P", {"PAUL BROWN", "MARY JONES"}, "N", {{"MARY JONES", ""}},
       {"Paul Brown|Move   ", "Mary Jones|Move   "}},
      {"R", {"MARY JONES", "ALL", "PAUL BROWN"}, "N", {{"MARY JONES", ""}, {"PAUL BROWN", "R"}},
       {"Mary Jones|Result ", "Paul Brown|Result "}},
      {"M", {"PAUL BROWN"}, "Y", {{"PAUL BROWN", "M"}}, {"Paul Brown|Move   "}},
      {"M", {"ALL", "ALL"}, "N", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " " + c.recipients.front());
    auto text = [&](const std::string& field6) {
      std::string t = "PELK=1.3:starwar:G1:X:7:" + field6 + ":MESS=" +
                      std::to_string(c.recipients.size());
      for (const std::string& r : c.recipients) t += ":JOHN SMITH:" + r + ":to " + r;
      return t + ":PLAY:MARY JONES:N:PAUL BROWN:" + c.paulFlag;
    };
    held = {Held("MYBBS.QWK", "G1", kPlayer, "5", c.type, text(c.type))};
    LayOut("MYBBS");
    state.SettingValue = kPlayer;
    EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Completed);

    // The pointer difference gives the row number, 0 to 5; it works because c is a reference into
    // cases, not a copy.
    const std::string expectedFile = "C:\\PELK\\SEED\\EXPECT" + std::to_string(&c - &cases[0]);
    tm.WriteFile(expectedFile, earlierMsg);
    PelkMainState expected(tm.machine());
    for (const Reply& r : c.replies) {
      AppendReplyMessage(expected, "005", kPlayer, r.to, held[0].Subject,
                         r.field6.empty() ? text(c.type) : text(r.field6), expectedFile);
    }
    EXPECT_EQ(PacketMsg(), tm.ReadFile(expectedFile));

    const std::vector<std::string> rows = Rows();
    // Listings of earlier cases may still be on the screen, so the search for the newest heading
    // starts at the bottom.
    const auto heading = std::find(rows.rbegin(), rows.rend(), std::string(kListingHeading));
    ASSERT_NE(heading, rows.rend()) << Screen();
    // base() already points one past the element found: with the heading at index 7 it is the rule
    // at 8, and adding 1 gives the first listing line at 9.
    auto row = heading.base() + 1;  // past the heading's rule
    for (const std::string& line : c.lines) {
      const std::size_t bar = line.find('|');
      ASSERT_NE(row, rows.end());
      EXPECT_EQ(*row++, NameColumn(line.substr(0, bar)) + " " + NameColumn("Starwar") +
                            " 21/12/26 14:30 " + line.substr(bar + 1) + "    7");
    }
    ASSERT_NE(row, rows.end());
    // A rule right after the last expected line shows that nothing more was listed.
    EXPECT_EQ(*row, std::string(kListingRule)) << Screen();
  }
}

}  // namespace
}  // namespace pelk

namespace pelk {
namespace {

// What a reader may have put into a packet: a link is refused before anything is unpacked,
// and a program named like the packer stays inert data that never runs in its place.
TEST_F(OutstandingMailTest, PacketMembersThatAreNotPlainDataAreRefusedOrInert) {
  const std::filesystem::path seed = tm.Host("C:\\PELK\\SEED");
  const std::filesystem::path outside = tm.Root() / "outside.txt";
  std::filesystem::create_directories(seed);
  tm.WriteFile("C:\\PELK\\SEED\\qpack", "#!/bin/sh\ntouch '" + (tm.Root() / "planted.ran").string() + "'\n");
  std::filesystem::permissions(seed / "qpack", std::filesystem::perms::owner_all);
  std::filesystem::create_symlink(outside, seed / "LINK");
  std::ofstream(outside) << "outside";

  // A link: the BBS is not processed and keeps everything.
  LayOut("MYBBS");
  ASSERT_EQ(packer::RunArchiveTool({"zip", "-j", "-q", "-y", tm.Host(kPacket).string(),
                                    (seed / "LINK").string()}),
            0);
  packetBefore = tm.ReadFile(kPacket);
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Failed);
  EXPECT_EQ(tm.ReadFile(kPacket), packetBefore);
  EXPECT_EQ(DoneFlag(1), 'N');
  EXPECT_EQ(tm.ReadFile(kMailRun), "MYBBS\r\n");
  EXPECT_TRUE(WorkFolderEmpty());
  EXPECT_NE(Screen().find("qunpack: member LINK of MYBBS.REP is not a regular file"), std::string::npos)
      << Screen();

  // A program called qpack: unpacked as data, and the package's own packer runs.
  state.SettingValue = kPlayer;
  tm.SetKeys("x");
  std::filesystem::remove(tm.Host(kPacket));
  LayOut("MYBBS");
  ASSERT_EQ(packer::RunArchiveTool({"zip", "-j", "-q", tm.Host(kPacket).string(),
                                    (seed / "qpack").string()}),
            0);
  EXPECT_EQ(ProcessOutstandingMail(state), MailRunResult::Completed);
  EXPECT_FALSE(std::filesystem::exists(tm.Root() / "planted.ran"));
  EXPECT_NE(PacketMsg(), earlierMsg);
  std::ifstream kept(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "outside");
}

}  // namespace
}  // namespace pelk

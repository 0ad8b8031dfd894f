// The outstanding-mail run.
#include "mail/outstanding_mail.h"

#include <string>
#include <vector>

#include "config/close_all_files.h"
#include "config/name_text.h"
#include "config/player_total.h"
#include "config/setting_readers.h"
#include "mail/bbs_table.h"
#include "mail/dos_name.h"
#include "mail/held_message_selection.h"
#include "mail/hold_file.h"
#include "mail/mail_listing.h"
#include "mail/mail_run_file.h"
#include "mail/message_fields.h"
#include "mail/packet_handling.h"
#include "mail/qwk_reply.h"
#include "pc/files.h"

namespace pelk {

namespace {

constexpr int kWhite = 15, kGrey = 7, kYellow = 14, kLightRed = 12, kBandColour = 9;
constexpr std::string_view kRunTitle = "PELK QWK Mail Handler";
constexpr std::string_view kClosingTitle = "PELK Reply Writer - mail processed";
constexpr int kRunTitleColumn = 15, kRunTitleWidth = 52;
constexpr int kClosingColumn = 19, kClosingWidth = 43;
constexpr std::string_view kKeptNotice =
    "Its packet is as it was and its messages stay to be answered.";

struct RunTally {
  int replies = 0;
  std::vector<std::string> failedIds;
};

struct BbsRun {
  BbsTableEntry entry;
  std::string conference;  // padded to three characters
  std::string replyFile;
  bool headingShown = false;
  bool anyTriple = false;
  int replies = 0;
  std::vector<std::int64_t> markedDone;
};

bool BothWorkFilesHoldData(pc::Machine& machine) {
  return RunThenCloseAllFiles(machine, [&] {
    pc::RecordFile mailRun(machine.files, kMailRunFilePath, 1);
    pc::RecordFile held(machine.files, kHoldFilePath, kHoldRecordLength);
    return mailRun.Length() > 0 && held.Length() > 0;
  });
}

void ShowRunScreen(PelkMainState& state) {
  pc::Screen& screen = state.Pc.screen;
  screen.CopyPage(0, 1);
  state.Pc.files.CloseAllFiles();
  screen.SetViewport(kListingTop, kListingBottom);
  screen.FilledBox(0, 50, 640, 292, 0);
  screen.FilledBox(0, 50, 640, 52, kBandColour);
  screen.FilledBox(0, 290, 640, 292, kBandColour);
  screen.SetColour(kWhite, 0);
  PrintFramedTitle(screen, kRunTitleColumn, kRunTitleWidth, kRunTitle);
  screen.Print("", true);
  screen.Print("Processing outstanding mail for " + ProperName(state.SettingValue) + ".", true);
  screen.Print("Current player will be changed when mail processed.", true);
}

void ReportBbsFailure(pc::Screen& screen, const std::string& id, const PacketStep& step) {
  PrintInColour(screen, kLightRed, ListingLine(id + " not processed: " + step.reason + "."), true);
  if (!step.output.empty()) PrintInColour(screen, kGrey, ListingLine(step.output), true);
  PrintInColour(screen, kLightRed, kKeptNotice, true);
}

void PrintMoveLine(PelkMainState& state, const HoldRecord& held, std::string to,
                   const std::string& typeLetter) {
  pc::Screen& screen = state.Pc.screen;
  PrintInColour(screen, kYellow, NameColumn(ProperName(to)) + " ");
  SplitColonFields(state, held.Text, "ZZZZZZZ");
  std::string program = MessageField(state, 2);
  ProperName(program);
  if (state.FieldCount >= 2) state.MessageFields[2] = program;
  screen.Print(NameColumn(program) + " ");
  if (TrimBlanks(held.GameId).empty()) {
    PrintInColour(screen, kLightRed, "***New Game*** ");
    screen.SetColour(kYellow, 0);
  } else {
    screen.Print(ListingDateTime(state.Pc.clock.Now()));
  }
  screen.Print(std::string(TypeColumn(typeLetter)));
  screen.Print(MoveCountColumn(MessageField(state, 5)), true);
}

// Answers one selected held message: a reply per triple that calls for one, and a listing
// line per triple not addressed to everybody.
void AnswerHeldMessage(PelkMainState& state, const HoldRecord& held, BbsRun& bbs) {
  SplitColonFields(state, held.Text, "ZZZZZZZZZ");
  const int countField = FindCountField(state, "MESS");
  const int triples = TriplesHeld(state, countField);
  const std::string sender = TrimTrailingBlanks(held.SenderName);
  std::string typeLetter = held.TypeLetter;
  for (int k = 0; k < triples; ++k) {
    const std::string from = TrimTrailingBlanks(MessageField(state, countField + 1 + 3 * k));
    const std::string to = TrimTrailingBlanks(MessageField(state, countField + 2 + 3 * k));
    const std::string flag = RecipientFlag(state, to);
    bbs.anyTriple = true;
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
    if (reply && AppendReplyMessage(state, bbs.conference, from, to, held.Subject, text,
                                    bbs.replyFile)) {
      ++bbs.replies;
    }
    PrintMoveLine(state, held, to, typeLetter);
  }
}

// The held messages of one BBS, between unpacking and repacking.
void AnswerHeldMessages(PelkMainState& state, BbsRun& bbs) {
  pc::Machine& machine = state.Pc;
  const BbsMailTarget target{bbs.entry.conference, bbs.entry.packetName};
  HeldMessagePass pass(machine);
  const std::int64_t count = pass.Count();
  for (std::int64_t k = 1; k <= count; ++k) {
    const HoldRecord held = pass.Read(k);
    if (!IsSelectedHeldMessage(state, held, target, state.SettingValue)) continue;
    // The id block goes into an empty file only, so once per BBS has the same effect.
    if (!bbs.headingShown) {
      WriteRepIdBlock(machine, bbs.replyFile, bbs.entry.id);
      PrintListingHeading(machine.screen);
      bbs.headingShown = true;
    }
    pass.SetDone(k, 'Y');
    bbs.markedDone.push_back(k);
    AnswerHeldMessage(state, held, bbs);
  }
  pass.Finish();
  if (bbs.anyTriple) PrintListingRule(machine.screen);
  machine.files.CloseAllFiles();
}

// One BBS of the list; false when it failed and its mail is kept for the next run.
bool ProcessBbsMail(PelkMainState& state, const BbsTableEntry& entry, RunTally& tally) {
  pc::Screen& screen = state.Pc.screen;
  BbsRun bbs;
  bbs.entry = entry;
  bbs.conference = PadConference(entry.conference);
  bbs.replyFile = ReplyMessageFilePath(entry.id);
  PrintInColour(screen, kWhite, "Processing mail for ");
  PrintInColour(screen, kGrey, entry.idColumns + ".REP for conference ");
  PrintInColour(screen, kYellow, bbs.conference, true);

  if (!IsDosFileName(entry.id)) {
    ReportBbsFailure(screen, entry.id, {false, "the BBS id is not a DOS file name", ""});
    return false;
  }
  const PacketCommands commands =
      PreparePacketCommands(state, entry.id, entry.unpacker, entry.packer);
  if (!commands.check.ok) {
    ReportBbsFailure(screen, entry.id, commands.check);
    return false;
  }
  const PacketSnapshot saved = TakePacketSnapshot(state.Pc, commands.packet);
  const PacketStep unpacked = UnpackReplyPacket(state, commands, saved);
  if (!unpacked.ok) {
    ReportBbsFailure(screen, entry.id, unpacked);
    return false;
  }
  AnswerHeldMessages(state, bbs);
  const PacketStep packed = RepackReplyPacket(state, commands, saved);
  if (!packed.ok) {
    SetHeldMessagesDone(state.Pc, bbs.markedDone, 'N');
    ReportBbsFailure(screen, entry.id, packed);
    return false;
  }
  tally.replies += bbs.replies;
  return true;
}

void DeleteHoldFile(pc::Machine& machine) {
  machine.files.CloseAllFiles();
  RunThenCloseAllFiles(machine, [&] {
    pc::RecordFile held(machine.files, kHoldFilePath, kHoldRecordLength);
  });
  machine.files.DeleteFiles(kHoldFilePath);
}

}  // namespace

MailRunResult ProcessOutstandingMail(PelkMainState& state) {
  pc::Machine& machine = state.Pc;
  if (!BothWorkFilesHoldData(machine)) return MailRunResult::NothingOutstanding;
  ShowRunScreen(state);

  RunTally tally;
  LoadBbsTable(state);
  LoadDirectorySettings(state);
  const std::string listItem = ReadMailRunList(machine);
  for (int r = 1; r <= state.PickerList.Count; ++r) {
    const BbsTableEntry entry = ParseBbsTableLine(state.PickerList.Lines[r]);
    if (!MailRunListNames(listItem, entry.id)) continue;
    if (!ProcessBbsMail(state, entry, tally)) tally.failedIds.push_back(entry.id);
  }

  if (tally.replies > 0) LookupPlayerTotal(state);
  machine.screen.SetColour(kWhite, 0);
  PrintFramedTitle(machine.screen, kClosingColumn, kClosingWidth, kClosingTitle);

  if (tally.failedIds.empty()) {
    DeleteHoldFile(machine);
    return MailRunResult::Completed;
  }
  // Keep what could not be done, so that the run can be repeated.
  machine.files.CloseAllFiles();
  WriteMailRunList(machine, tally.failedIds);
  PrintInColour(machine.screen, kLightRed,
                ListingLine("Mail kept for the next run. Press any key to continue."), true);
  machine.keyboard.WaitKey();
  return MailRunResult::Failed;
}

}  // namespace pelk

// The outstanding-mail run.
#include "mail/outstanding_mail.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/close_all_files.h"
#include "config/name_text.h"
#include "config/player_total.h"
#include "config/setting_readers.h"
#include "mail/bbs_table.h"
#include "mail/delivery_note.h"
#include "mail/dos_name.h"
#include "mail/held_message_selection.h"
#include "mail/hold_file.h"
#include "mail/mail_listing.h"
#include "mail/mail_run_file.h"
#include "mail/message_fields.h"
#include "mail/packet_handling.h"
#include "mail/qwk_reply.h"
#include "pc/files.h"
#include "pc/folder_files.h"

namespace pelk {

namespace {

constexpr int kWhite = 15, kGrey = 7, kYellow = 14, kLightRed = 12, kBandColour = 9;
constexpr std::string_view kRunTitle = "PELK QWK Mail Handler";
constexpr std::string_view kClosingTitle = "PELK Reply Writer - mail processed";
constexpr int kRunTitleColumn = 15, kRunTitleWidth = 52;
constexpr int kClosingColumn = 19, kClosingWidth = 43;
constexpr std::string_view kKeptNotice =
    "Its packet is as it was and its messages stay to be answered.";
constexpr std::string_view kDeliveredNotice =
    "Its replies are in its packet; the next run marks its messages answered.";

struct RunTally {
  int replies = 0;
  std::vector<std::string> remainingIds;  // the BBSes of the list not yet done
  std::vector<std::string> failedIds;
  std::vector<PendingDelivery> pending;   // deliveries begun and not finished
  std::vector<PendingDelivery> noted;     // as the note on disk holds them
};

struct BbsRun {
  BbsTableEntry entry;
  std::string conference;  // padded to three characters
  std::string replyFile;
  bool headingShown = false;
  bool anyTriple = false;
  int replies = 0;
  bool delivered = false;  // the new packet is in the packet's place
  std::vector<AnsweredMessage> selected;  // marked done once their replies are delivered
  // Room kept from message to message while their fields are worked out.
  FieldViews firstFields, lineFields, joinedFields;
  std::string program, lineText;
  // The shared field store as the last message's steps leave it: its text and whether a
  // listing line was shown. It is put in the store only before something may overwrite or
  // read it (a new game's selection, the end of the pass).
  bool storePending = false;
  bool storeLineShown = false;
  std::string storeText;
};

// The mail-run file is opened with records of 1 byte because only its length matters. Either file
// being empty is enough to end the run.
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
  // ProperName rewrites SettingValue itself, and the held messages are later selected by that
  // rewritten name.
  screen.Print("Processing outstanding mail for " + ProperName(state.SettingValue) + ".", true);
  screen.Print("Current player will be changed when mail processed.", true);
}

// Text longer than a listing line goes on over the next lines rather than being cut.
void PrintWrapped(pc::Screen& screen, int colour, const std::string& text) {
  std::string_view rest = text;
  do {
    const std::string line = ListingLine(rest);
    PrintInColour(screen, colour, line, true);
    rest.remove_prefix(line.size());
  } while (!rest.empty());
}

void ReportBbsFailure(pc::Screen& screen, const std::string& id, const PacketStep& step,
                      bool delivered = false) {
  PrintWrapped(screen, kLightRed, id + " not processed: " + step.reason + ".");
  if (!step.output.empty()) PrintInColour(screen, kGrey, ListingLine(step.output), true);
  PrintInColour(screen, kLightRed, delivered ? kDeliveredNotice : kKeptNotice, true);
}

// The listing line of a triple to `to`: its fields are those of the held message's text
// split with the line's own key, field 2 (the game program) in its proper form.
// The parts of one colour are printed together; text goes onto the screen the same.
void PrintMoveLine(PelkMainState& state, const HoldRecord& held, const FieldViews& line,
                   std::string_view program, std::string to, std::string_view typeLetter,
                   std::string& text) {
  pc::Screen& screen = state.Pc.screen;
  NameColumnRoom column;
  text.assign(NameColumnAndBlank(ProperName(to), column));
  text += NameColumnAndBlank(program, column);
  if (TrimBlanksView(held.GameId).empty()) {
    PrintInColour(screen, kYellow, text);
    PrintInColour(screen, kLightRed, "***New Game*** ");
    screen.SetColour(kYellow, 0);
    text.clear();
  } else {
    screen.SetColour(kYellow, 0);
    text += ListingDateTime(state.Pc.clock.Now());
  }
  text += TypeColumn(typeLetter);
  text += MoveCountColumn(line.Field(5));
  screen.Print(text, true);
}

// Answers one selected held message: a reply per triple that calls for one, and a listing
// line per triple not addressed to everybody.
//
// The text's fields are read as they stand in the shared field store at each step: at
// first those of its split with the key "ZZZZZZZZZ", and once a listing line is shown
// those of the line's split ("ZZZZZZZ") with field 2 in its proper form. A triple for
// another recipient than the sender is answered with those fields joined, field 6 the
// type letter. The splits are worked out once, as views of the text, and the store is left
// as the steps leave it.
void AnswerHeldMessage(PelkMainState& state, const HoldRecord& held, BbsRun& bbs,
                       ReplyFilePass& replies) {
  // Every split and reply of the text drops its trailing blanks (most of its 1,500
  // characters): they are dropped once.
  const std::string_view heldText = TrimTrailingBlanksView(held.Text);
  FieldViews& first = bbs.firstFields;
  FieldViews& line = bbs.lineFields;
  SplitColonFieldViews(heldText, "ZZZZZZZZZ", first);
  bool lineShown = false;
  auto lineFields = [&]() -> const FieldViews& {
    if (!lineShown) {
      if (first.found == 0) SplitAgainWithKey(first, "ZZZZZZZ", line);
      else SplitColonFieldViews(heldText, "ZZZZZZZ", line);
      bbs.program = line.Field(2);
      ProperName(bbs.program);
      if (line.count >= 2) line.field[2] = bbs.program;
      lineShown = true;
    }
    return line;
  };
  const int countField = FindCountField(first, "MESS");
  const int triples = TriplesHeld(first, countField);
  const std::string_view sender = TrimTrailingBlanksView(held.SenderName);
  std::string_view typeLetter = held.TypeLetter;
  for (int k = 0; k < triples; ++k) {
    const FieldViews& fields = lineShown ? line : first;
    const std::string_view from = TrimTrailingBlanksView(fields.Field(countField + 1 + 3 * k));
    const std::string_view to = TrimTrailingBlanksView(fields.Field(countField + 2 + 3 * k));
    const std::string_view flag = RecipientFlag(fields, to);
    bbs.anyTriple = true;
    // The reply is to a text the reply writer splits with its own key; the split is known
    // already where it gives fields at hand. The held text's first split is its split when
    // it met no key field. The fields joined split back into themselves: none holds a ":"
    // but a 500th, which takes the rest either way, and a field beginning with the reply
    // writer's key begins with the split's own key, so it is at the split's end already.
    const FieldViews* replyFields = nullptr;
    bool reply = false;
    if (to == sender) {
      replyFields = first.found == 0 ? &first : nullptr;
      reply = true;
    } else if (to == "ALL") {
      continue;
    } else {
      typeLetter = held.TypeLetter == "R" ? "R" : "M";
      bbs.joinedFields = fields;
      if (bbs.joinedFields.count >= 6) bbs.joinedFields.field[6] = typeLetter;
      replyFields = &bbs.joinedFields;
      reply = held.TypeLetter == "R" || flag == "Y";
    }
    const std::string toName(to);
    if (reply && (replyFields ? replies.AppendReplyOfFields(bbs.conference, from, toName,
                                                           held.Subject, *replyFields)
                              : replies.AppendReply(bbs.conference, from, toName,
                                                    held.Subject, heldText))) {
      ++bbs.replies;
    }
    const FieldViews& shown = lineFields();
    PrintMoveLine(state, held, shown, bbs.program, toName, typeLetter, bbs.lineText);
  }
  bbs.storeText.assign(heldText);
  bbs.storeLineShown = lineShown;
  bbs.storePending = true;
}

void PutPendingStore(PelkMainState& state, BbsRun& bbs) {
  if (!bbs.storePending) return;
  SplitColonFields(state, bbs.storeText, bbs.storeLineShown ? "ZZZZZZZ" : "ZZZZZZZZZ");
  if (bbs.storeLineShown && state.FieldCount >= 2) state.MessageFields[2] = bbs.program;
  bbs.storePending = false;
}

// The held messages of one BBS, between unpacking and repacking. The hold file and the
// reply messages file stay open across the pass; all files are closed at its end.
void AnswerHeldMessages(PelkMainState& state, BbsRun& bbs) {
  pc::Machine& machine = state.Pc;
  const BbsMailTarget target{bbs.entry.conference, bbs.entry.packetName};
  HeldMessagePass pass(machine);
  ReplyFilePass replies(machine, bbs.replyFile);
  const std::int64_t count = pass.Count();
  for (std::int64_t k = 1; k <= count; ++k) {
    const HoldRecord& held = pass.Read(k);
    // The selection of a new game splits its text into the store.
    if (TrimBlanksView(held.GameId).empty()) PutPendingStore(state, bbs);
    if (!IsSelectedHeldMessage(state, held, target, state.SettingValue)) continue;
    // The id block goes into an empty file only, so once per BBS has the same effect.
    if (!bbs.headingShown) {
      replies.WriteIdBlock(bbs.entry.id);
      PrintListingHeading(machine.screen);
      bbs.headingShown = true;
    }
    bbs.selected.push_back({k, HeldMessageFingerprint(pass.RecordBytes())});
    AnswerHeldMessage(state, held, bbs, replies);
  }
  PutPendingStore(state, bbs);
  replies.Finish();
  pass.Finish();
  if (bbs.anyTriple) PrintListingRule(machine.screen);
  machine.files.CloseAllFiles();
}

// Writes the note of the deliveries pending; noted is then what the disk holds.
void SaveDeliveryNote(pc::Machine& machine, RunTally& tally) {
  WriteDeliveryNote(machine, tally.pending);
  tally.noted = tally.pending;
}

// Marks the messages of a delivery the note holds done, then drops it from the note.
void MarkDelivered(pc::Machine& machine, RunTally& tally, std::size_t index) {
  std::vector<std::int64_t> records;
  for (const AnsweredMessage& message : tally.pending[index].messages)
    records.push_back(message.record);
  SetHeldMessagesDone(machine, records, 'Y');
  tally.pending.erase(tally.pending.begin() + static_cast<std::ptrdiff_t>(index));
  SaveDeliveryNote(machine, tally);
}

// Puts the new packet in the packet's place and marks its messages done. The delivery note
// holds the step until both are done, so that a run cut short in between is finished by the
// next one instead of answering the messages twice.
// With deferMarks (the last BBS of a run that has not failed) the messages are not marked:
// the hold file is deleted once the run completes, and until then the note holds them.
void DeliverNewPacket(pc::Machine& machine, const PacketCommands& commands, BbsRun& bbs,
                      RunTally& tally, bool deferMarks) {
  tally.pending.push_back({commands.packet, commands.staging, bbs.selected});
  try {
    SaveDeliveryNote(machine, tally);
    pc::ReplaceFile(machine.files, commands.staging, commands.packet);
  } catch (...) {
    // Not delivered: the step is forgotten.
    tally.pending.pop_back();
    SaveDeliveryNote(machine, tally);
    throw;
  }
  bbs.delivered = true;
  if (!deferMarks) MarkDelivered(machine, tally, tally.pending.size() - 1);
}

// While the note names a staging file, it must stay: that it is there tells the next run
// that the packet was not replaced.
bool NoteNames(const RunTally& tally, const std::string& staging) {
  return std::any_of(tally.noted.begin(), tally.noted.end(),
                     [&](const PendingDelivery& delivery) { return delivery.staging == staging; });
}

// Runs a clean-up step of a failed BBS; its own failure must not hide the first one.
template <typename Step>
void TryCleanUp(Step&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

// The steps of one BBS between the checks and the delivery; a step that fails is reported
// through the result.
PacketStep RunBbsSteps(PelkMainState& state, const PacketCommands& commands, BbsRun& bbs,
                       RunTally& tally, bool deferMarks) {
  PacketStep step = PrepareNewPacket(state, commands);
  if (!step.ok) return step;
  step = UnpackReplyPacket(state, commands);
  if (!step.ok) return step;
  AnswerHeldMessages(state, bbs);
  bool packed = false;
  step = RepackReplyPacket(state, commands, packed);
  if (!step.ok) return step;
  if (packed) DeliverNewPacket(state.Pc, commands, bbs, tally, deferMarks);
  DiscardNewPacket(state.Pc, commands);
  return step;
}

// One BBS of the list; false when it failed and its mail is kept for the next run: its
// packet as it was, its messages not done.
bool ProcessBbsMail(PelkMainState& state, const BbsTableEntry& entry, RunTally& tally,
                    bool deferMarks) {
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
  PacketCommands commands;
  PacketStep step;
  try {
    commands = PreparePacketCommands(state, entry.id, entry.unpacker, entry.packer);
    // An earlier pass of this id (listed twice) whose messages could not be marked is
    // finished first: this pass's new packet takes the same name, which the note would
    // take for that delivery not having gone out.
    for (std::size_t k = 0; k < tally.pending.size();) {
      if (tally.pending[k].staging == commands.staging) MarkDelivered(state.Pc, tally, k);
      else ++k;
    }
    step = commands.check.ok ? RunBbsSteps(state, commands, bbs, tally, deferMarks)
                             : commands.check;
  } catch (const std::exception& error) {
    step = {false, error.what(), ""};
  }
  if (step.ok) {
    tally.replies += bbs.replies;
    return true;
  }
  TryCleanUp([&] { ClearWorkDirectory(state.Pc); });
  if (!commands.staging.empty() && !NoteNames(tally, commands.staging))
    TryCleanUp([&] { DiscardNewPacket(state.Pc, commands); });
  TryCleanUp([&] { state.Pc.files.CloseAllFiles(); });
  ReportBbsFailure(screen, entry.id, step, bbs.delivered);
  return false;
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
  // A delivery an earlier run left unfinished is finished first.
  FinishPendingDeliveries(machine);
  if (!BothWorkFilesHoldData(machine)) return MailRunResult::NothingOutstanding;
  ShowRunScreen(state);

  RunTally tally;
  LoadBbsTable(state);
  LoadDirectorySettings(state);
  // The list stays until every BBS in it is done.
  const std::string listItem = ReadMailRunList(machine);
  std::vector<BbsTableEntry> listed;
  for (int r = 1; r <= state.PickerList.Count; ++r) {
    const BbsTableEntry entry = ParseBbsTableLine(state.PickerList.Lines[r]);
    if (!MailRunListNames(listItem, entry.id)) continue;
    listed.push_back(entry);
    if (std::find(tally.remainingIds.begin(), tally.remainingIds.end(), entry.id) ==
        tally.remainingIds.end())
      tally.remainingIds.push_back(entry.id);
  }
  if (listed.empty()) WriteMailRunList(machine, {});
  for (auto line = listed.begin(); line != listed.end(); ++line) {
    const BbsTableEntry& entry = *line;
    const bool deferMarks = line + 1 == listed.end() && tally.failedIds.empty();
    if (!ProcessBbsMail(state, entry, tally, deferMarks)) {
      tally.failedIds.push_back(entry.id);
      continue;
    }
    // An id listed twice (a local and a national entry) is done when its last line is.
    const bool listedAgain = std::any_of(line + 1, listed.end(), [&](const BbsTableEntry& e) {
      return e.id == entry.id;
    });
    if (listedAgain || std::find(tally.failedIds.begin(), tally.failedIds.end(), entry.id) !=
                           tally.failedIds.end())
      continue;
    std::erase(tally.remainingIds, entry.id);
    WriteMailRunList(machine, tally.remainingIds);
  }

  if (tally.replies > 0) LookupPlayerTotal(state);
  machine.screen.SetColour(kWhite, 0);
  PrintFramedTitle(machine.screen, kClosingColumn, kClosingWidth, kClosingTitle);

  if (tally.failedIds.empty()) {
    DeleteHoldFile(machine);
    if (!tally.pending.empty()) {
      tally.pending.clear();
      SaveDeliveryNote(machine, tally);
    }
    return MailRunResult::Completed;
  }
  // What could not be done stays for the next run: the list names the failed BBSes only.
  machine.files.CloseAllFiles();
  PrintInColour(machine.screen, kLightRed,
                ListingLine("Mail kept for the next run. Press any key to continue."), true);
  machine.keyboard.WaitKey();
  return MailRunResult::Failed;
}

}  // namespace pelk

// The sample drive's held mail run.
#include "mail/sample_mail_run.h"

#include <stdexcept>

#include "config/name_text.h"
#include "config/pelkmain_state.h"
#include "mail/held_message_selection.h"
#include "mail/hold_file.h"
#include "mail/mail_run_file.h"
#include "mail/packet_handling.h"
#include "mail/qwk_reply.h"
#include "mail/text_file_replacement.h"
#include "mail/work_paths.h"

namespace pelk {

namespace {

// Sender of every held message below, and the addressee of the earlier reply put in each packet.
constexpr std::string_view kOpponent = "MARY JONES";
constexpr std::string_view kOtherPlayer = "PAUL BROWN";

// Parameters run recipient first, then sender, all as text. Five of them share one type, so a
// swapped pair compiles without complaint.
HoldRecord SampleHeld(const SampleBbs& bbs, std::string_view gameId, std::string_view to,
                      std::string_view from, std::string_view type, std::string_view text,
                      std::string_view done) {
  HoldRecord held;
  // The id goes in with the case it was given; the selection rule upper-cases the held name before
  // it compares.
  held.PacketName = bbs.id + ".QWK";
  held.GameId = gameId;
  held.Addressee = to;
  held.Subject = "Game move";
  held.Text = text;
  held.SenderName = from;
  held.TypeLetter = type;
  held.Conference = bbs.conference;
  // Only a message flagged "N" can be selected: "Y" and a blank flag both count as not open.
  held.DoneFlag = done;
  return held;
}

// Gives two records per BBS, in BBS order, then one game offer at the end: two BBSes make five
// records, none make an empty list.
std::vector<HoldRecord> SampleHeldMessages(const SampleMailRun& sample) {
  const std::string me = UpperCaseLetters(sample.player);
  const std::string mary(kOpponent), paul(kOtherPlayer);
  std::vector<HoldRecord> held;
  for (std::size_t b = 0; b < sample.bbses.size(); ++b) {
    const SampleBbs& bbs = sample.bbses[b];
    // Ids count up from the BBS's position: the first gets G1001, the second G1002. The earlier
    // reply's G0999 stays clear of them.
    const std::string gameId = "G" + std::to_string(1001 + b);
    // A move to answer: back to its sender, and forwarded to a player who asked for copies.
    held.push_back(SampleHeld(
        bbs, gameId, me, mary, "M",
        "PELK=1.3:STARWAR:" + gameId + ":X:" + std::to_string(7 + b) + ":M:MESS=2:" + me +
            ":" + mary + ":Your move, " + mary + ".:" + me + ":" + paul +
            ":Copy for you.:PLAY:" + me + ":N:" + mary + ":N:" + paul + ":Y",
        "N"));
    // A move for another player: not answered in this run.
    held.push_back(SampleHeld(bbs, gameId, paul, mary, "M",
                              "PELK=1.3:STARWAR:" + gameId + ":X:3:M:MESS=1:" + paul + ":" +
                                  mary + ":Over to you.",
                              "N"));
  }
  // front() needs at least one BBS.
  if (!sample.bbses.empty()) {
    // A new game offered on the first BBS: no game id, the player named after PLAY=.
    held.push_back(SampleHeld(sample.bbses.front(), "", "", mary, "P",
                              "PELK=1.3:TRADERS::X:0:P:MESS=1:" + me + ":" + mary +
                                  ":New game, join me?:PLAY=:" + me + ":Y:" + mary + ":Y",
                              "N"));
  }
  return held;
}

// The first line that is not blank of a text file (what a command said), "" when none.
std::string FirstLineOf(pc::Machine& machine, std::string_view path) {
  if (!machine.files.FileExists(path)) return {};
  pc::TextInput text(machine.files, path);
  // The empty start value counts as blank, so the loop reads at least one line unless the file is
  // empty. Only spaces are blank here; a line holding a tab ends the search.
  std::string line;
  while (line.find_first_not_of(' ') == std::string::npos && !text.AtEnd()) line = text.ReadLine();
  text.Close();
  // The loop can also end at the end of the file with a blank last line in hand, which becomes "".
  return line.find_first_not_of(' ') == std::string::npos ? std::string() : line;
}

// A packet holding one earlier reply of the player, as the reader left it.
void WriteSamplePacket(pc::Machine& machine, const SampleMailRun& sample, const SampleBbs& bbs) {
  PelkMainState scratch(machine);
  const std::string id = UpperCaseLetters(bbs.id);
  const std::string file = ReplyMessageFilePath(id);
  // The id block has to come first, because the reply is appended at the end of the file.
  WriteRepIdBlock(machine, file, id);
  const std::string me = UpperCaseLetters(sample.player);
  // The result can be ignored: false means the text has no field beginning "MESS=", and this one
  // has MESS=1.
  AppendReplyMessage(scratch, PadConference(bbs.conference), me, std::string(kOpponent),
                     "Earlier move",
                     "PELK=1.3:STARWAR:G0999:X:2:M:MESS=1:" + me + ":" +
                         std::string(kOpponent) + ":An earlier reply.",
                     file);
  // A plain join, so uploadDir must bring its own final backslash: "C:\PELK\UPLOAD\" and LOCALBBS
  // give C:\PELK\UPLOAD\LOCALBBS.REP.
  const std::string packet = sample.uploadDir + id + ".REP";
  const std::string line = BuildPackCommandLine(sample.packerCommand, packet,
                                                machine.files.FullDosPath(kWorkDirectory), id);
  const int status = machine.commands.Run(line);
  // Clearing up and fetching the packer's words come before the check, so they happen on failure
  // too. The scratch file must be read before it is deleted.
  ClearWorkDirectory(machine);
  const std::string said = FirstLineOf(machine, kScratchFile);
  DeleteIfPresent(machine, kScratchFile);
  // A status of 0 is not enough: the packet must also exist.
  if (status != 0 || !machine.files.FileExists(packet)) {
    throw SampleMailRunError("the sample packet " + packet + " could not be packed with " +
                             sample.packerCommand + " (status " + std::to_string(status) + ")" +
                             (said.empty() ? "" : ": " + said));
  }
}

void MakeFolderIfMissing(pc::Machine& machine, const std::string& folder) {
  if (!machine.files.FolderExists(folder)) machine.files.MakeDirectory(folder);
}

}  // namespace

void WriteSampleMailRun(pc::Machine& machine, const SampleMailRun& sample) {
  std::string upload = sample.uploadDir;
  // The folder calls get the path without its final backslash: "C:\PELK\UPLOAD\" becomes
  // "C:\PELK\UPLOAD". A drive root "C:\" becomes "C:", which the test below skips, as there is no
  // folder to make.
  if (upload.size() > 1 && upload.back() == '\\') upload.pop_back();
  MakeFolderIfMissing(machine, std::string(kWorkDirectory));
  if (!upload.empty() && upload.back() != ':') MakeFolderIfMissing(machine, upload);

  const std::vector<HoldRecord> held = SampleHeldMessages(sample);
  // Held records are numbered from 1, the vector from 0.
  for (std::size_t n = 0; n < held.size(); ++n) WriteHeldMessage(machine, n + 1, held[n]);

  std::vector<std::string> ids;
  for (const SampleBbs& bbs : sample.bbses) {
    WriteSamplePacket(machine, sample, bbs);
    ids.push_back(UpperCaseLetters(bbs.id));
  }
  // Written last: if packing throws for one BBS, no list is written, though the held messages and
  // earlier packets already are.
  WriteMailRunList(machine, ids);
}

}  // namespace pelk

// The sample players, BBS entries and totals.
#include "setup/sample_setup.h"

#include <cstdint>
#include <span>
#include <string>

#include "config/config_file.h"
#include "config/stat_record.h"
#include "pc/files.h"
#include "mail/sample_mail_run.h"
#include "setup/starter_setup.h"

namespace pelk {

namespace {

// Writes the sample data: configuration records, player totals, a game starter and a held mail
// run. One table of players feeds both the configuration and the statistics file, and the BBS ids
// and conferences of the records are used again in the mail run, so the parts agree. The starter
// folders and configuration must be there first, since record 1 is rewritten and a file goes into
// the games folder.
constexpr std::string_view kLiveFlag = "N";
constexpr int kNameWidth = 25;
constexpr std::string_view kPacketFormat = "QWK";
constexpr std::string_view kNationalDescription = "NATIONAL GAMES NET";

struct SamplePlayer {
  std::string_view name;
  char kind;           // home or known player
  std::int16_t total;  // in the statistics file
};

// Names are cut or padded to 25 characters in the configuration, and totals must fit 16 signed
// bits; the largest here is 12000 of 32767.
constexpr SamplePlayer kSamplePlayers[] = {
    {kSampleCurrentPlayer, kind::kHomePlayer, 1250},
    {kSampleOtherHomePlayer, kind::kHomePlayer, 340},
    {"CORA VANCE", kind::kKnownPlayer, 2210},
    {"DEV OKAFOR", kind::kKnownPlayer, 75},
    {"FINN LARSEN", kind::kKnownPlayer, 12000},
};

std::string BbsFields(std::string_view id, std::string_view conference,
                      std::string_view description) {
  // The widths add up to 58 characters, and each field's place follows from those before it, so a
  // changed width moves the rest. HARBOUR gets one blank to fill its 8.
  return RecordFields({{kLiveFlag, 1}, {id, 8}, {kPacketFormat, 10}, {conference, 3},
                       {kPackerName, 8}, {kUnpackerName, 8}, {description, 20}});
}

}  // namespace

void WriteSampleConfiguration(pc::Machine& machine) {
  ConfigFile config(machine);
  // Record 1 is the starter's blank current player. It is replaced, as an appended record would
  // leave the blank one in first place.
  config.Rewrite(1, ConfigRecord::Make(kind::kCurrentPlayer, kSampleCurrentPlayer));
  for (const SamplePlayer& player : kSamplePlayers) {
    config.Append(ConfigRecord::Make(player.kind, RecordFields({{kLiveFlag, 1},
                                                                {player.name, kNameWidth}})));
  }
  config.Append(ConfigRecord::Make(
      kind::kLocalBbs, BbsFields(kSampleLocalBbsId, kSampleLocalConference, "")));
  config.Append(ConfigRecord::Make(
      kind::kNationalBbs,
      BbsFields(kSampleNationalBbsId, kSampleNationalConference, kNationalDescription)));
  // STARTRAD and the games folder together name the batch file that WriteSampleGameProgram writes;
  // the two must stay in step.
  config.Append(ConfigRecord::Make(
      kind::kGameProgram, RecordFields({{kLiveFlag, 1}, {"STAR TRADERS", 20}, {"STARTRAD", 8},
                                        {kStarterGamesDir, 33}, {"N", 1}})));
}

void WriteSamplePlayerTotals(pc::Machine& machine) {
  pc::RecordFile file(machine.files, kStatFilePath, kStatRecordLength);
  std::int64_t recordNumber = 0;
  for (const SamplePlayer& player : kSamplePlayers) {
    const std::string bytes = StatRecord{std::string(player.name), player.total}.ToBytes();
    // Counted up before use, so the five players become records 1 to 5, in table order.
    file.Write(++recordNumber,
               std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
  file.Close();
}

void WriteSampleGameProgram(pc::Machine& machine) {
  pc::TextOutput starter(machine.files, std::string(kStarterGamesDir) + "STARTRAD.BAT");
  starter.WriteLine("@ECHO OFF");
  starter.WriteLine("ECHO Star Traders is played by mail: see PELK-CFG.DAT.");
  starter.Close();
}

void WriteSampleHeldMailRun(pc::Machine& machine) {
  WriteSampleMailRun(machine, SampleMailRun{std::string(kSampleCurrentPlayer),
                                            {{std::string(kSampleLocalBbsId),
                                              std::string(kSampleLocalConference)},
                                             {std::string(kSampleNationalBbsId),
                                              std::string(kSampleNationalConference)}},
                                            std::string(kStarterUploadDir),
                                            std::string(kPackerCommand)});
}

}  // namespace pelk

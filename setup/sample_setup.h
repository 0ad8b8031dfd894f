// The sample setup of pelk-setup --sample: players, BBS entries, a game program and the
// players' totals, so that every screen has something to show.
#pragma once

#include <string_view>

#include "pc/machine.h"

namespace pelk {

constexpr std::string_view kSampleCurrentPlayer = "ALICE MARSH";
constexpr std::string_view kSampleOtherHomePlayer = "BRAM KELLY";
constexpr std::string_view kSampleLocalBbsId = "HARBOUR";
constexpr std::string_view kSampleNationalBbsId = "GLOBENET";
constexpr std::string_view kSampleLocalConference = "101";
constexpr std::string_view kSampleNationalConference = "200";

// Over the starter configuration: record 1 names the current player; home players, known
// players, a local and a national BBS and a game program are appended.
void WriteSampleConfiguration(pc::Machine& machine);
// \PELK\STATFILE.DAT with a total for each sample player.
void WriteSamplePlayerTotals(pc::Machine& machine);
// The sample game program's starter, so that the configuration checker finds it.
void WriteSampleGameProgram(pc::Machine& machine);
// A held mail run for the current player on both sample BBSes, packed with the package's
// packer, so that changing the current player answers it.
void WriteSampleHeldMailRun(pc::Machine& machine);

}  // namespace pelk

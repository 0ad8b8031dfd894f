// A small held mail run for a sample drive: held messages for the sample player, the
// mail-run list naming the sample BBSes, and a .REP packet for each holding one earlier
// reply, packed with the configured packer.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace pelk {

struct SampleBbs {
  std::string id;          // e.g. "LOCALBBS"
  std::string conference;  // e.g. "5"
};

struct SampleMailRun {
  std::string player;                          // the sample current player
  std::vector<SampleBbs> bbses;                // the BBSes of the run (a local, a national)
  std::string uploadDir = "C:\\PELK\\UPLOAD\\";  // where the .REP packets go, ending in "\"
  std::string packerCommand = "QPACK -A";      // run through the command interpreter
};

// The packer could not pack a sample packet; the message holds what the packer said.
class SampleMailRunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes \PELK\PELK-HLD.DAT, \PELK\MAILRUN.DAT and one .REP packet per BBS (creating the
// upload and work folders when missing). Throws SampleMailRunError when the packer fails.
void WriteSampleMailRun(pc::Machine& machine, const SampleMailRun& sample);

}  // namespace pelk

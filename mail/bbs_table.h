// The mail handler's own reader of the BBS entries, into the PickerList.
#pragma once

#include <string>

#include "config/pelkmain_state.h"

namespace pelk {

// Local and national entries together: every live one is held.
constexpr int kBbsTableLimit = 200;
constexpr int kBbsLineWidth = 62;

// PickerList lines 1..200 set to 62 blanks with record number 0, then every live kind E
// and T record in file order: id (1-8), format (10-19), conference (21-23), packer
// (25-32), unpacker (34-41), description (43-62).
void LoadBbsTable(PelkMainState& state);

// The parts of one table line the mail run uses.
struct BbsTableEntry {
  std::string id;          // columns 1-8 trimmed, upper case
  std::string idColumns;   // columns 1-8 upper case, with their blanks
  std::string packetName;  // id "." columns 10-12, upper case
  std::string conference;  // columns 21-23 as they stand
  std::string packer;      // columns 25-32 without trailing blanks
  std::string unpacker;    // columns 34-41 without trailing blanks
};
BbsTableEntry ParseBbsTableLine(const std::string& line);

}  // namespace pelk

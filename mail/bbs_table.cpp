// Loading the BBS table and reading its lines.
#include "mail/bbs_table.h"

#include "config/config_file.h"
#include "config/list_lines.h"
#include "config/name_text.h"

namespace pelk {

namespace {

// Fills the shared PickerList with both kinds of BBS and cuts one of its lines into the parts the
// mail run uses. Columns counts from 1 with both ends included and pads with blanks, so a short
// line still gives pieces of full width.
std::string Columns(const std::string& line, int first, int last) {
  std::string text = line.size() >= static_cast<std::size_t>(first)
                         ? line.substr(first - 1, last - first + 1)
                         : std::string();
  text.resize(last - first + 1, ' ');
  return text;
}

}  // namespace

void LoadBbsTable(PelkMainState& state) {
  const char kinds[] = {kind::kLocalBbs, kind::kNationalBbs, '\0'};
  FillPickerList(state, kinds, kBbsTableLimit, kBbsLineWidth, BuildNationalBbsLine);
}

BbsTableEntry ParseBbsTableLine(const std::string& line) {
  BbsTableEntry entry;
  entry.idColumns = UpperCaseLetters(Columns(line, 1, 8));
  entry.id = TrimBlanks(entry.idColumns);
  // The trimmed id "MYBBS" and format columns "QWK" give "MYBBS.QWK".
  entry.packetName = entry.id + "." + UpperCaseLetters(Columns(line, 10, 12));
  entry.conference = Columns(line, 21, 23);
  entry.packer = TrimTrailingBlanks(Columns(line, 25, 32));
  entry.unpacker = TrimTrailingBlanks(Columns(line, 34, 41));
  return entry;
}

}  // namespace pelk

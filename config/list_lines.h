// The display lines of the list kinds: each line is a blank line of the kind's width with
// fields of the record copied in at fixed columns, as they stand (no trimming, no change
// of case). Also the generic fill of the PickerList that the loaders share, for readers of
// their own such as the mail handler's BBS table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/config_file.h"
#include "config/pelkmain_state.h"

namespace pelk {

// One piece of a line: width characters from data position `position` of the record, or
// the literal text when one is given, placed at line column `column` (both from 1).
struct LinePiece {
  int column;
  int position;
  int width;
  std::string_view literal = {};
};

// A list kind: its record kind, how many entries it loads, and its line.
struct ListKind {
  char kind;
  int limit;
  int lineWidth;
  std::vector<LinePiece> pieces;
};

// The eight list kinds of PELKMAIN.
const ListKind& LocalBbsListKind();     // E, 100, 41
const ListKind& NationalBbsListKind();  // T, 100, 62
const ListKind& ExecListKind();         // I, 100, 70
const ListKind& KnownPlayerListKind();  // R, 400, 25
const ListKind& FaceListKind();         // C, 410, 34
const ListKind& PackerListKind();       // N, 10, 40
const ListKind& HomePlayerListKind();   // B, 10, 25
const ListKind& UnpackerListKind();     // S, 10, 40

// The line of a record under a kind's layout (any record kind: the BBS table builds the
// 62-column national line from local entries too).
std::string BuildListLine(const ListKind& list, const ConfigRecord& record);
// The 41-column line of a BBS entry: id, format, conference, packer, unpacker.
std::string BuildBbsLine(const ConfigRecord& record);
// The 62-column line: the 41 columns, a blank and the description.
std::string BuildNationalBbsLine(const ConfigRecord& record);

// Fills the PickerList: Count 0; slots 1 to limit blank (lineWidth blanks) with record
// number 0; then, in file order, each live record of one of the kinds (while Count is
// below the limit) gets the next slot with its line and record number. The scan runs to
// the end; all files are closed after it. Highlight, PageOffset, slot 0 and the slots
// above the limit are left as they are.
void FillPickerList(PelkMainState& state, std::string_view kinds, int limit, int lineWidth,
                    std::string (*buildLine)(const ConfigRecord&));
// The same for one list kind with its own line.
void FillPickerList(PelkMainState& state, const ListKind& list);

}  // namespace pelk

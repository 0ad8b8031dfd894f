// The layouts of the list lines and the one fill of the PickerList that every loader uses.
#include "config/list_lines.h"

#include <algorithm>
#include <functional>

namespace pelk {

namespace {

// Columns 1-41 of a BBS line, shared by the local and the national lists.
const std::vector<LinePiece> kBbsPieces = {
    {1, 2, 8},    // BBS id
    {10, 10, 10}, // packet format
    {21, 20, 3},  // conference
    {25, 23, 8},  // packer name
    {34, 31, 8},  // unpacker name
};

// Starts from a copy of the local layout, so a change there carries over. The description fills
// columns 43 to 62, the full line width, and column 42 stays blank.
std::vector<LinePiece> NationalPieces() {
  std::vector<LinePiece> pieces = kBbsPieces;
  pieces.push_back({43, 39, 20});  // description
  return pieces;
}

void FillSlots(PelkMainState& state, const std::function<bool(const ConfigRecord&)>& wanted,
               int limit, int lineWidth,
               const std::function<std::string(const ConfigRecord&)>& buildLine) {
  PickerListState& list = state.PickerList;
  // Slot 0 is not used for entries, so the highest slot is 1000; a limit of 1200 would be cut to
  // that.
  const int slots = std::min(limit, kPickerSlots - 1);
  list.Count = 0;
  for (int slot = 1; slot <= slots; ++slot) {
    list.Lines[slot] = std::string(lineWidth, ' ');
    list.RecNos[slot] = 0;
  }
  ScanConfigFile(state.Pc, [&](std::int64_t recordNumber, const ConfigRecord& record) {
    // The scan cannot be stopped from here, so once the slots are full the remaining records are
    // read and passed over.
    if (list.Count >= slots || !wanted(record)) return;
    ++list.Count;
    list.Lines[list.Count] = buildLine(record);
    // Fits in 16 bits because the scan goes no further than record 32,767.
    list.RecNos[list.Count] = static_cast<std::int16_t>(recordNumber);
  });
}

}  // namespace

const ListKind& LocalBbsListKind() {
  static const ListKind list{kind::kLocalBbs, 100, 41, kBbsPieces};
  return list;
}
const ListKind& NationalBbsListKind() {
  static const ListKind list{kind::kNationalBbs, 100, 62, NationalPieces()};
  return list;
}
// Columns 21, 30 to 34, 68 and 69 belong to no piece and stay blank.
const ListKind& ExecListKind() {
  static const ListKind list{kind::kGameProgram, 100, 70,
                             {{1, 2, 20}, {22, 22, 8}, {35, 30, 33}, {70, 63, 1}}};
  return list;
}
const ListKind& KnownPlayerListKind() {
  static const ListKind list{kind::kKnownPlayer, 400, 25, {{1, 2, 25}}};
  return list;
}
// The second piece is the literal dot in column 26. Its position 0 is not used, since
// BuildListLine reads the record only when the literal is empty.
const ListKind& FaceListKind() {
  static const ListKind list{kind::kFace, 410, 34, {{1, 2, 25}, {26, 0, 1, "."}, {27, 27, 8}}};
  return list;
}
const ListKind& PackerListKind() {
  static const ListKind list{kind::kPacker, 10, 40, {{1, 2, 40}}};
  return list;
}
const ListKind& HomePlayerListKind() {
  static const ListKind list{kind::kHomePlayer, 10, 25, {{1, 2, 25}}};
  return list;
}
const ListKind& UnpackerListKind() {
  static const ListKind list{kind::kUnpacker, 10, 40, {{1, 2, 30}, {35, 36, 1}}};
  return list;
}

// Columns count from 1 and string positions from 0, hence the minus 1. A piece must end within
// lineWidth, or replace would lengthen the line.
std::string BuildListLine(const ListKind& list, const ConfigRecord& record) {
  std::string line(list.lineWidth, ' ');
  for (const LinePiece& piece : list.pieces) {
    const std::string text =
        piece.literal.empty() ? record.Field(piece.position, piece.width) : std::string(piece.literal);
    line.replace(piece.column - 1, text.size(), text);
  }
  return line;
}

std::string BuildBbsLine(const ConfigRecord& record) {
  return BuildListLine(LocalBbsListKind(), record);
}

std::string BuildNationalBbsLine(const ConfigRecord& record) {
  return BuildListLine(NationalBbsListKind(), record);
}

// A record matches when it is live under any one of the letters in kinds. With no letters nothing
// matches, which leaves Count at 0 and the slots blank.
void FillPickerList(PelkMainState& state, std::string_view kinds, int limit, int lineWidth,
                    std::string (*buildLine)(const ConfigRecord&)) {
  const auto wanted = [kinds](const ConfigRecord& record) {
    return std::any_of(kinds.begin(), kinds.end(),
                       [&](char kind) { return IsLiveEntry(record, kind); });
  };
  FillSlots(state, wanted, limit, lineWidth, buildLine);
}

// The lambdas hold references to list, which is enough because FillSlots finishes its scan before
// returning.
void FillPickerList(PelkMainState& state, const ListKind& list) {
  const auto wanted = [&](const ConfigRecord& record) { return IsLiveEntry(record, list.kind); };
  const auto build = [&](const ConfigRecord& record) { return BuildListLine(list, record); };
  FillSlots(state, wanted, list.limit, list.lineWidth, build);
}

}  // namespace pelk

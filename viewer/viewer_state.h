// The state of one run of the text viewer: the wildcard and its matches, the chooser's
// place, the file in view with its line index and page buffer, and the search text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "viewer/line_index.h"

namespace pelk::viewer {

constexpr int kMaxShownMatches = 900;    // more matches than this are refused
constexpr int kMatchCountLimit = 901;    // counting stops here
constexpr int kChooserSlots = 90;
constexpr int kChooserRows = 18;
constexpr int kPageRowCount = 18;
constexpr int kEofRowFlag = 999;
constexpr std::size_t kNameWidth = 12;

// Sizes of the blocks read from a file; tests make them small to reach block edges.
struct ViewerTuning {
  std::size_t readBlockBytes = std::size_t{1} << 20;     // indexing and printing
  std::size_t searchBatchBytes = std::size_t{4} << 20;   // bytes searched between key polls
  LineIndexShape index;                                  // the line index's blocks
};

struct ViewerState {
  explicit ViewerState(pc::Machine& m) : machine(m) {}
  pc::Machine& machine;
  ViewerTuning tuning;

  std::string WildcardSpec;
  std::vector<std::string> MatchList;  // names padded to 12, in search order
  int MatchCount = 0;
  int ChooserFirst = 1;
  int ChooserCursor = 1;
  std::string ViewedPath;
  std::uint64_t ViewedSize = 0;
  std::string OtherFileName;
  std::string SearchText;  // upper case

  LineIndex LineStarts;
  std::int64_t TopLine = 1;
  std::array<std::string, kPageRowCount> PageRows;
  std::array<int, kPageRowCount> RowFlags{};
  int EofMark = 0;

  std::int64_t TotalLines() const { return LineStarts.TotalLines(); }
};

}  // namespace pelk::viewer

// The view of one file: its frame, its line index, the reading of a page of 18 lines from
// the file and the drawing of that page with the end-of-file bar and the search text
// highlighted, and the clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/viewer_state.h"

namespace pelk::viewer {

constexpr std::uint64_t kShownSizeLimit = 999999;
constexpr int kFirstPageScreenRow = 4;  // page row 1 is drawn on screen row 4

// A file name as it is opened: without its trailing blanks.
std::string OpenableName(std::string_view path);
// Where the name of a path starts: after its last "\" or "/" (DOS takes both as the
// separator), or 0 when it has neither.
std::size_t NameStart(std::string_view path);

// The line index's reader of an open file.
LineIndex::ReadAt ReaderOf(pc::BinaryFile& file);
// Where line n of the file in view starts (n up to TotalLines + 1); opens the file for the
// look.
std::uint64_t LineStart(ViewerState& v, std::int64_t line);

// Rows 1, 2 and 23 for ViewedPath and ViewedSize; caps ViewedSize at 999,999.
void DrawViewerFrame(ViewerState& v);
// Builds the index of every line of ViewedPath in one pass over the file.
void IndexLines(ViewerState& v);
// The row flags a reading of the page from line top leaves (rows after the end-of-file row
// keep their earlier flags).
void MarkRowFlags(ViewerState& v, std::int64_t top);
// Reads up to 18 lines from line top (1 to TotalLines + 1) into the page buffer.
void ReadPage(ViewerState& v, std::int64_t top);
// Draws the page buffer on rows 4-21 and sets EofMark.
void DisplayPage(ViewerState& v);
// ReadPage from TopLine, then DisplayPage.
void ReadAndDrawPage(ViewerState& v);
void ShowClock(pc::Machine& machine);
// The first page of a file: frame, index, page from line 1.
void ShowFirstPage(ViewerState& v);

}  // namespace pelk::viewer

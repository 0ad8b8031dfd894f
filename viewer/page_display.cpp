/*
 * Indexes the lines of the viewed file, reads one page of them and draws it with its frame and
 * highlights. ShowFirstPage runs the steps in the order they need: frame, index, page. ReadPage
 * fills PageRows and RowFlags from the index, and DisplayPage draws from those without touching
 * the file. Each step that reads opens the file by ViewedPath and closes it again, so what passes
 * between them lives in ViewerState.
 */
#include "viewer/page_display.h"

#include <algorithm>
#include <vector>

#include "pc/dos_name.h"
#include "viewer/byte_scan.h"
#include "viewer/screen_pieces.h"

namespace pelk::viewer {
namespace {

constexpr std::size_t kRowWidth = 80;
// How much of a line a page row keeps: the 80 columns shown and enough beyond them to find
// a highlight that starts in column 80.
constexpr std::size_t kRowKeptLength = kRowWidth + 255;
constexpr int kEofBarRow = 21;
constexpr std::string_view kEofText = "<EOF> End of file.";
// 31 blanks, the 18 characters of kEofText and 31 blanks make the 80 columns of a row.
constexpr int kEofBarPadding = 31;
constexpr int kFileNameColumn = 1, kSizeColumn = 25, kLineColumn = 46, kMenuColumn = 69;
constexpr int kSizeWidth = 7;  // "######,"

std::string PadToRow(std::string text) {
  // Filling the row to 80 columns wipes the text drawn there before. Longer text is not cut here,
  // since HighlightRow looks past column 80.
  if (text.size() < kRowWidth) text.append(kRowWidth - text.size(), ' ');
  return text;
}

void DrawEofBar(pc::Screen& screen, int row) {
  const std::string pad(kEofBarPadding, ' ');
  Put(screen, row, 1, pad + std::string(kEofText) + pad, colour::kYellow, colour::kRed);
}

void DrawBlankRow(pc::Screen& screen, int row) {
  Put(screen, row, 1, std::string(kRowWidth, ' '), colour::kWhite, colour::kBlack);
}

// Every occurrence of the search text in the row, overlapping ones included, in the row's
// own letters in yellow blinking on red.
void HighlightRow(ViewerState& v, int row, const std::string& text) {
  const std::string& wanted = v.SearchText;
  // An empty search text would be found at every position of the row.
  if (wanted.empty() || text.size() < wanted.size()) return;
  // The search runs in an upper-case copy with the same positions, while drawing takes the letters
  // from text. SearchText is compared as it stands, so it must be in upper case already.
  std::string upper = text;
  for (char& c : upper) c = pc::UpperAscii(c);
  // A match may begin as late as index 79, which is column 80. Stepping by p + 1 rather than by
  // the match length is what finds overlaps: "AA" in "AAA" is found at 0 and 1.
  for (std::size_t p = upper.find(wanted); p != std::string::npos && p < kRowWidth;
       p = upper.find(wanted, p + 1))
    Put(v.machine.screen, row, int(p) + 1, std::string_view(text).substr(p, wanted.size()),
        colour::kYellow + kBlink, colour::kRed);
}

void DrawTextRow(ViewerState& v, int pageRow) {
  const int row = pageRow + kFirstPageScreenRow - 1;
  const std::string& text = v.PageRows[pageRow - 1];
  Put(v.machine.screen, row, 1, std::string_view(text).substr(0, kRowWidth), colour::kWhite,
      colour::kBlack);
  HighlightRow(v, row, text);
}

}  // namespace

std::string OpenableName(std::string_view path) {
  // Removes the blanks that pad names from the chooser. A path of blanks alone gives an empty
  // name.
  const std::size_t end = path.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : path.substr(0, end + 1));
}

std::size_t NameStart(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  // Without a separator the whole path counts as the name, a drive such as "A:" included.
  return separator == std::string_view::npos ? 0 : separator + 1;
}

LineIndex::ReadAt ReaderOf(pc::BinaryFile& file) {
  // The function holds a reference to file, so it may be used only while that object exists.
  return [&file](std::uint64_t pos, std::span<std::uint8_t> into) { return file.Read(pos, into); };
}

std::uint64_t LineStart(ViewerState& v, std::int64_t line) {
  pc::BinaryFile file(v.machine.files, OpenableName(v.ViewedPath), pc::BinaryFile::Mode::Read);
  // The index stores one start per block, so finding a line may need a read of the file.
  const std::uint64_t start = v.LineStarts.Start(line, ReaderOf(file));
  file.Close();
  return start;
}

void DrawViewerFrame(ViewerState& v) {
  pc::Screen& screen = v.machine.screen;
  screen.SetColour(colour::kBlack, colour::kBlack);
  screen.ClearScreen();
  DrawHeading(v.machine);
  const std::string name = v.ViewedPath.substr(NameStart(v.ViewedPath));
  Put(screen, 2, kFileNameColumn, "Filename : ", colour::kLightRed, colour::kBlue);
  Put(screen, 2, kFileNameColumn + 11, name, colour::kWhite, colour::kBlue);
  // The cap is stored in ViewedSize itself, not just applied to the number shown.
  v.ViewedSize = std::min(v.ViewedSize, kShownSizeLimit);
  Put(screen, 2, kSizeColumn, "File Size! : ", colour::kLightRed, colour::kBlue);
  Put(screen, 2, kSizeColumn + 13, FormatGrouped(v.ViewedSize, kSizeWidth), colour::kWhite,
      colour::kBlue);
  Put(screen, 2, kMenuColumn, "(", colour::kLightRed, colour::kBlue);
  Put(screen, 2, kMenuColumn + 1, "F1", colour::kWhite, colour::kBlue);
  Put(screen, 2, kMenuColumn + 3, ") - Menu", colour::kLightRed, colour::kBlue);
  Put(screen, 2, kLineColumn, "Line :", colour::kLightRed, colour::kBlue);
}

void IndexLines(ViewerState& v) {
  // A line ends at a carriage return, a line feed, or a carriage return and line feed
  // together; the last line may end at the end of the file. A CR LF pair split by the edge
  // of a block is joined here.
  LineIndex& index = v.LineStarts;
  index.Clear(v.tuning.index);
  pc::BinaryFile file(v.machine.files, OpenableName(v.ViewedPath), pc::BinaryFile::Mode::Read);
  std::vector<std::uint8_t> block(v.tuning.readBlockBytes);
  std::uint64_t pos = 0;
  // The largest value stands for "no CR yet", so a line feed at byte 0 is not taken for the second
  // half of a pair.
  std::uint64_t afterCr = ~std::uint64_t{0};  // the position right after the last CR
  for (;;) {
    const std::size_t got = file.Read(pos, block);
    if (got == 0) break;
    ForEachLineEnd(block.data(), got, [&](std::size_t i) {
      const std::uint64_t at = pos + i;
      // With blocks of 4 bytes, a CR at 3 appends start 4 and sets afterCr to 4. The LF at 4 opens
      // the next block and moves that start to 5 instead of adding a line.
      if (at == afterCr && block[i] == kLineFeed) {
        index.ReplaceLast(at + 1);
      } else {
        index.Append(at + 1);
        // Only a CR in the block's last byte can have its LF still unread; ForEachLineEnd pairs
        // the others itself.
        if (i + 1 == got && block[i] == kCarriageReturn) afterCr = at + 1;
      }
    });
    pos += got;
  }
  file.Close();
  // Text after the last line end counts as a line of its own. A file that ends with a line end
  // adds nothing here, and an empty file keeps a total of 0 lines.
  if (index.Last() < pos) index.Append(pos);
}

void MarkRowFlags(ViewerState& v, std::int64_t top) {
  for (int n = 1; n <= kPageRowCount; ++n) {
    // The first row past the last line gets the flag, and marking stops there.
    const bool past = top + n - 1 > v.TotalLines();
    v.RowFlags[n - 1] = past ? kEofRowFlag : 0;
    if (past) return;
  }
}

void ReadPage(ViewerState& v, std::int64_t top) {
  MarkRowFlags(v, top);
  pc::BinaryFile file(v.machine.files, OpenableName(v.ViewedPath), pc::BinaryFile::Mode::Read);
  // The entries of the page's rows, fewer where the file ends.
  const std::vector<std::uint64_t> starts = v.LineStarts.Starts(top, kPageRowCount, ReaderOf(file));
  std::vector<std::uint8_t> bytes(kRowKeptLength);
  // A row's length is the distance to the next start, so n rows need n + 1 entries. Rows without a
  // line keep their old text in PageRows.
  for (std::size_t n = 1; n < starts.size(); ++n) {
    const std::uint64_t length = starts[n] - starts[n - 1];
    // The cap of 335 bytes keeps the cost of a very long line small.
    const std::size_t got =
        file.Read(starts[n - 1], std::span(bytes).first(std::min<std::uint64_t>(length, kRowKeptLength)));
    // The length from the index includes the line end, which must not reach the screen.
    const std::size_t end = TextBeforeLineEnd(bytes.data(), got);
    v.PageRows[n - 1] = PadToRow(std::string(bytes.begin(), bytes.begin() + std::ptrdiff_t(end)));
  }
  file.Close();
}

void DisplayPage(ViewerState& v) {
  pc::Screen& screen = v.machine.screen;
  const std::int64_t total = v.TotalLines();
  if (total < kPageRowCount) {
    for (int i = 1; i <= kPageRowCount; ++i) {
      // With 5 lines and TopLine 2, the first 4 rows show text and the rest are blanked. RowFlags
      // plays no part for a file shorter than a page.
      if (i <= total - v.TopLine + 1) DrawTextRow(v, i);
      else DrawBlankRow(screen, i + kFirstPageScreenRow - 1);
    }
    DrawEofBar(screen, kEofBarRow);
    return;
  }
  v.EofMark = 0;
  for (int i = 1; i <= kPageRowCount; ++i)
    if (v.RowFlags[i - 1] == kEofRowFlag) v.EofMark = i;
  // A mark above the bottom row leaves the screen as it is. The last page drawn therefore has the
  // bar in its bottom row, with TopLine at total - kPageRowCount + 2.
  if (v.EofMark >= 1 && v.EofMark < kPageRowCount) return;
  for (int i = 1; i <= kPageRowCount; ++i) {
    const int row = i + kFirstPageScreenRow - 1;
    // Row total - TopLine + 2 is the one just after the last line and belongs to the bar, so
    // blanks begin below it.
    if (i > total - v.TopLine + 2) {
      DrawBlankRow(screen, row);
    } else if (v.RowFlags[i - 1] == kEofRowFlag) {
      v.EofMark = 1;
      DrawEofBar(screen, row);
    } else {
      DrawTextRow(v, i);
    }
  }
}

void ReadAndDrawPage(ViewerState& v) {
  ReadPage(v, v.TopLine);
  DisplayPage(v);
}

void ShowClock(pc::Machine& machine) {
  constexpr int kClockColumn = 73;
  Put(machine.screen, 1, kClockColumn, machine.clock.Time(), colour::kWhite, colour::kBlue);
}

void ShowFirstPage(ViewerState& v) {
  DrawViewerFrame(v);
  v.TopLine = 1;
  IndexLines(v);
  ReadAndDrawPage(v);
}

}  // namespace pelk::viewer

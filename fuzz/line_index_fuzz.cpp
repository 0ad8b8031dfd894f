// Any text file in the viewer: its line index built in one pass (in whole reads or, for an
// input of odd length, in reads of a few bytes, so that line ends fall across block
// edges), its first, middle and last pages read and drawn, and a search for a text of its
// own and for one it lacks.
#include <algorithm>

#include "pc/dos_name.h"
#include "fuzz/fuzz_drive.h"
#include "viewer/page_display.h"
#include "viewer/text_viewer.h"
#include "viewer/viewer_keys.h"
#include "viewer/viewer_search.h"

using namespace pelk;
using namespace pelk::viewer;

namespace {

constexpr std::size_t kSmallBlock = 7, kWholeBlock = std::size_t{1} << 20;
constexpr std::size_t kSearchTextLength = 12;
// Each search's found or not-found message waits for a key; the script answers both.
constexpr std::string_view kKeys = "{IDLE 2}{ESC}{IDLE 2}{ESC}{IDLE 2}{ESC}{IDLE 2}{ESC}";

// The last line of the file, as the search text: upper case, at most a few characters.
std::string SearchTextOf(const std::string& bytes) {
  std::string text = bytes.substr(bytes.find_last_of("\r\n") == std::string::npos ? 0 : bytes.find_last_of("\r\n") + 1);
  return pc::UpperAscii(text.substr(0, kSearchTextLength));
}

void ViewFile(pc::Machine& machine, const std::string& bytes, std::size_t block) {
  ViewerState v(machine);
  v.tuning.readBlockBytes = block;
  v.tuning.searchBatchBytes = block;
  v.ViewedPath = "F.TXT       ";
  v.ViewedSize = MeasureFile(machine.files, "F.TXT");
  ShowFirstPage(v);
  for (std::int64_t top : {v.TotalLines() / 2 + 1, v.TotalLines(), v.TotalLines() + 1}) {
    ShowPageAt(v, std::max<std::int64_t>(top, 1));
  }
  v.TopLine = 1;
  for (const std::string& text : {SearchTextOf(bytes), std::string("NOT IN THERE \x01")}) {
    v.SearchText = text;
    SearchNext(v);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzz::AsText(data, size);
  const std::size_t block = size % 2 ? kSmallBlock : kWholeBlock;
  pc::Machine& machine = fuzz::FreshDrive(kKeys, pc::ProgramScreen::Text);
  fuzz::PlaceFile("C:\\PELK\\F.TXT", bytes);
  fuzz::RunReader([&] { ViewFile(machine, bytes, block); });
  return 0;
}

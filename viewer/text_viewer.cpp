/*
 * Takes the command tail through to the end of the program: it builds the list of matches, gets a
 * path from the single match or the chooser, and hands it to the view. Everything is passed along
 * in one ViewerState, where ViewedPath says what to open and OtherFileName carries a name picked
 * in the view's menu back to the outer loop. StartTextViewer does not return normally; refusals
 * and normal ends leave by throwing pc::ProgramEnd, so callers must let it pass.
 */
#include "viewer/text_viewer.h"

#include "viewer/file_chooser.h"
#include "viewer/keys.h"
#include "viewer/page_display.h"
#include "viewer/screen_pieces.h"
#include "viewer/viewer_keys.h"

namespace pelk::viewer {
namespace {

constexpr int kRefused = 1;

[[noreturn]] void EndRefused() { throw pc::ProgramEnd(kRefused); }

void ShowUsage(pc::Screen& screen) {
  ShowBannerMessage(screen, {"Options : PAGEVU <WildCard>", "Example :        *.*",
                             "                 *.TXT", "                 C:\\WINDOWS\\*.DOC"});
}

}  // namespace

std::uint64_t MeasureFile(pc::FileSystem& files, std::string_view path) {
  const std::string name = OpenableName(path);
  if (files.FileExists(name)) return files.FileLength(name);
  // Not a regular file: find out whether the name itself is at fault.
  if (files.FolderExists(name)) return 0;
  try {
    // Called for its error alone. A name that is simply not found gives 0 like any missing file,
    // while other errors go on to the caller.
    files.ResolveExisting(name);
  } catch (const pc::DosError& error) {
    if (error.Code() == pc::ErrorCode::FileNotFound) return 0;
    throw;
  }
  return 0;  // a device or other entry that is no regular file
}

void OpenViewedFile(ViewerState& v) {
  pc::Screen& screen = v.machine.screen;
  screen.SetMode(pc::ScreenMode::Text80x25);
  screen.SetColour(colour::kWhite, colour::kBlack);
  screen.ClearScreen();
  const std::uint64_t length = MeasureFile(v.machine.files, v.ViewedPath);
  // An empty file is refused as well, since 0 stands for both cases, so a view begins with at
  // least one byte.
  if (length == 0) {
    screen.Print("File " + v.ViewedPath + " does not exist.", true);
    EndRefused();
  }
  v.ViewedSize = length;
  ShowFirstPage(v);
  RunViewerKeyLoop(v);
}

void ExitTextViewer(pc::Machine& machine) {
  machine.screen.SetColour(colour::kWhite, colour::kBlack);
  machine.screen.SetMode(pc::ScreenMode::Graphics640x350);
  throw pc::ProgramEnd(0);
}

void StartTextViewer(pc::Machine& machine, std::string_view commandTail, const ViewerTuning& tuning) {
  ViewerState v(machine);
  v.tuning = tuning;
  const std::size_t first = commandTail.find_first_not_of(' ');
  v.WildcardSpec = UpperCase(first == std::string_view::npos ? "" : commandTail.substr(first));
  machine.screen.ClearScreen();
  if (v.WildcardSpec.empty()) {
    ShowUsage(machine.screen);
    EndRefused();
  }
  // Set once, before the loop, so that the chooser can reopen on the name last chosen when a view
  // ends.
  v.ChooserFirst = 1;
  v.ChooserCursor = 1;
  BuildFileList(v);
  if (v.MatchCount > kMaxShownMatches) {
    ShowBannerMessage(machine.screen, {"Invalid, PAGEVU can only sopprt upto 900 files at any one time."});
    EndRefused();
  }
  if (v.MatchCount == 0) {
    ShowBannerMessage(machine.screen, {"Invalid, File(s) not found."});
    EndRefused();
  }
  for (;;) {
    if (v.MatchCount == 1) {
      // The list holds bare names. Without the folder part, DOCS\*.TXT would open a file in the
      // current folder.
      v.ViewedPath = DirectoryPart(v.WildcardSpec) + v.MatchList[0];
    } else {
      v.ViewedPath = ChooseFile(v);
      if (v.ViewedPath.empty()) {
        machine.screen.SetColour(colour::kWhite, colour::kBlack);
        machine.screen.ClearScreen();
        ExitTextViewer(machine);
      }
    }
    OpenViewedFile(v);
    while (!v.OtherFileName.empty()) {
      v.ViewedPath = v.OtherFileName;
      // Cleared before the view opens, because that view may set a new name in it. The loop goes
      // on until a view ends with Esc, which leaves it empty.
      v.OtherFileName.clear();
      OpenViewedFile(v);
    }
    // With several matches the loop goes round to the chooser instead.
    if (v.MatchCount <= 1) ExitTextViewer(machine);
  }
}

}  // namespace pelk::viewer

/*
 * Draws a boxed menu over the page in view, waits for a key that picks an entry, runs at most one
 * action and then puts the screen back. Screen page 1 holds the saved picture for as long as the
 * menu is up, so the actions may draw freely on page 0. Results travel back through ViewerState: a
 * new SearchText for later searches, or an OtherFileName that, when not empty, ends the key loop
 * of the current file.
 */
#include "viewer/viewer_menu.h"

#include <string>

#include "viewer/keys.h"
#include "viewer/print_document.h"
#include "viewer/prompts.h"
#include "viewer/screen_pieces.h"
#include "viewer/text_viewer.h"

namespace pelk::viewer {
namespace {

// The box covers rows 5 to 18 and columns 20 to 59; its shadow reaches row 19 and column 61.
constexpr int kBoxTop = 5, kBoxBottom = 18, kBoxLeft = 20, kBoxWidth = 40;
constexpr int kEntryColumn = 25;
constexpr char kFullBlock = char(219), kShade = char(177);
constexpr char kTopLeft = char(218), kTopRight = char(191), kBottomLeft = char(192),
               kBottomRight = char(217), kHorizontal = char(196), kVertical = char(179);

struct MenuEntry {
  int row;
  std::string_view key;
  int keyColour;
  std::string_view text;
  int textColour;
};

// This table only draws the menu. The keys are tested in ShowViewerMenu, and rows 9 and 10 with
// their texts are repeated in the MarkChosen calls, so a moved or reworded entry must be changed
// there too.
constexpr MenuEntry kEntries[] = {
    {9, "F) ", colour::kWhite, "Find Upper\\Lower Case Match", colour::kLightCyan},
    {10, "V) ", colour::kWhite, "View & Read Another File", colour::kLightCyan},
    {11, "P) ", colour::kWhite, "Print Current Document", colour::kLightCyan},
    {12, "?) ", colour::kWhite, "Reserved for future release", colour::kCyan},
    {13, "?) ", colour::kWhite, "Reserved for future release", colour::kCyan},
    {14, "?) ", colour::kWhite, "Reserved for future release", colour::kCyan},
    {15, "?) ", colour::kWhite, "Reserved for future release", colour::kCyan},
    {16, "X) ", colour::kLightRed, "EXIT Menu", colour::kRed},
};

// The chosen entry, written again in yellow blinking on red.
void MarkChosen(pc::Screen& screen, int row, std::string_view text) {
  // Starts at the key's column, so the text passed in must include the key, such as "F) ".
  Put(screen, row, kEntryColumn, text, colour::kYellow + kBlink, colour::kRed);
}

void DrawMenu(pc::Screen& screen) {
  const int inner = kBoxWidth - 2;
  for (int row = kBoxTop; row <= kBoxBottom; ++row)
    Put(screen, row, kBoxLeft, std::string(kBoxWidth, kFullBlock), colour::kBlue, colour::kBlack);
  for (int row = kBoxTop + 1; row <= kBoxBottom + 1; ++row)
    Put(screen, row, kBoxLeft + kBoxWidth, std::string(2, kShade), colour::kBlue, colour::kBlack);
  Put(screen, kBoxBottom + 1, kBoxLeft + 1, std::string(kBoxWidth, kShade), colour::kBlue, colour::kBlack);
  Put(screen, kBoxTop, kBoxLeft, kTopLeft + std::string(inner, kHorizontal) + kTopRight,
      colour::kYellow, colour::kBlue);
  Put(screen, kBoxBottom, kBoxLeft, kBottomLeft + std::string(inner, kHorizontal) + kBottomRight,
      colour::kYellow, colour::kBlue);
  // The spaces wipe out the solid fill between the borders, so the title and entries must be drawn
  // after this.
  for (int row = kBoxTop + 1; row < kBoxBottom; ++row)
    Put(screen, row, kBoxLeft, kVertical + std::string(inner, ' ') + kVertical, colour::kYellow,
        colour::kBlue);
  Put(screen, 7, 29, "PAGEVU v1.0 Main Menu", colour::kWhite, colour::kBlue);
  for (const MenuEntry& entry : kEntries) {
    Put(screen, entry.row, kEntryColumn, entry.key, entry.keyColour, colour::kBlue);
    // With a three-character key the text starts at column 25 + 3 = 28.
    Put(screen, entry.row, kEntryColumn + int(entry.key.size()), entry.text, entry.textColour,
        colour::kBlue);
  }
}

}  // namespace

void ShowViewerMenu(ViewerState& v) {
  pc::Machine& machine = v.machine;
  machine.speaker.Beep();
  machine.screen.CopyPage(0, 1);
  DrawMenu(machine.screen);
  for (;;) {
    // A key without a branch below, '?' included, just leads to another wait.
    const std::string key = WaitUpperKey(machine.keyboard);
    if (IsKey(key, pc::key::kEsc) || IsKey(key, 'X')) break;
    if (IsKey(key, 'P')) {
      ConfirmPrint(v);
      break;
    }
    if (IsKey(key, 'V')) {
      ViewAnotherFile(v);
      break;
    }
    if (IsKey(key, 'F')) {
      SetSearchString(v);
      break;
    }
  }
  machine.screen.CopyPage(1, 0);
}

void SetSearchString(ViewerState& v) {
  pc::Machine& machine = v.machine;
  pc::Screen& screen = machine.screen;
  MarkChosen(screen, 9, "F) Find Upper\\Lower Case Match");
  ShowPrompt(screen, "Current string is : " + (v.SearchText.empty() ? std::string("<Blank>") : v.SearchText) +
                         ", enter new string : ");
  v.SearchText = ReadTypedLine(machine);
  if (!v.SearchText.empty()) {
    // Takes the menu away before the confirmation. The copy must come before the prompt, which it
    // would otherwise overwrite.
    screen.CopyPage(1, 0);
    machine.speaker.Beep();
    ShowPrompt(screen, "Search string has been set to : " + v.SearchText + ", Press any key.");
    // Shares the prompt's row, so it has to be written after it.
    Put(screen, kPromptRow, 62, " Use F2 for search ", colour::kYellow + kBlink, colour::kRed);
    machine.keyboard.WaitKey();
  }
  machine.speaker.Beep();
  RestoreKeysRow(screen);
}

void ViewAnotherFile(ViewerState& v) {
  pc::Machine& machine = v.machine;
  pc::Screen& screen = machine.screen;
  MarkChosen(screen, 10, "V) View & Read Another File   ");
  for (;;) {
    v.OtherFileName.clear();
    ShowPrompt(screen, "Enter Filename for display : ");
    v.OtherFileName = ReadTypedLine(machine);
    // An empty entry gives up, leaving OtherFileName empty so that the current file stays in view.
    if (v.OtherFileName.empty()) break;
    bool again = false;
    try {
      // Only a size above zero accepts the name; it then stays in OtherFileName as the result.
      if (MeasureFile(machine.files, v.OtherFileName) > 0) break;
      machine.speaker.Beep();
      // Written over the typed line, without a fresh bar.
      Put(screen, kPromptRow, 2, "File " + v.OtherFileName + " does not exist. Try again (Y/n) ?",
          colour::kWhite, colour::kBlue);
      // The flag matches the capital letter in the question: true for (Y/n), false for (N/y)
      // below.
      again = WaitAnswer(machine.keyboard, true);
    } catch (const pc::DosError&) {
      // The name cannot be looked up: a refused name, or a folder or drive that is missing.
      machine.speaker.Beep();
      ShowPrompt(screen, "An error has occured while accessing the given filename. Continue (N/y) ?",
                 colour::kLightRed);
      again = WaitAnswer(machine.keyboard, false);
    }
    if (!again) {
      // The rejected name is still stored here; left in place, it would be taken as the next file
      // to view.
      v.OtherFileName.clear();
      break;
    }
  }
  machine.speaker.Beep();
  RestoreKeysRow(screen);
}

}  // namespace pelk::viewer

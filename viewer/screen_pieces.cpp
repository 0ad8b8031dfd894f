#include "viewer/screen_pieces.h"

#include <algorithm>

namespace pelk::viewer {
namespace {

constexpr char kFullBlock = char(219);
constexpr int kDateColumn = 1, kTitleColumn = 20;
constexpr int kCounterColumn = 53;       // the top line number, then "/", then the total
constexpr int kCounterWidth = 6;         // "#####,"
constexpr std::int64_t kGroupedCounterLimit = 99999;  // larger totals are written ungrouped
constexpr int kCounterEndColumn = 68;    // the counter ends before "(F1) - Menu"
// Columns 52-68 hold two numbers of 8 characters and the "/" between them.
constexpr int kWholeCounterDigits = 8;
constexpr const char* kCounterUnits = "kMGTPE";

int Digits(std::int64_t n) { return int(std::to_string(n).size()); }

std::string RightAligned(std::string text, int width) {
  // The test also protects the unsigned subtraction: for a text wider than the field it would wrap
  // round to a huge count.
  if (int(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

void Put(pc::Screen& screen, int row, int column, std::string_view text, int foreground,
         int background) {
  // Past this test room is at least 1: column 80 leaves 1 character, column 70 leaves 11.
  if (column > pc::kTextColumns || text.empty()) return;
  const std::size_t room = std::size_t(pc::kTextColumns - column + 1);
  screen.PrintAt(row, column, text.substr(0, std::min(room, text.size())), foreground, background);
}

void DrawBar(pc::Screen& screen, int row) {
  Put(screen, row, 1, std::string(pc::kTextColumns, kFullBlock), colour::kBlue, colour::kBlack);
}

void ShowPrompt(pc::Screen& screen, std::string_view text, int foreground) {
  DrawBar(screen, kPromptRow);
  Put(screen, kPromptRow, 2, text, foreground, colour::kBlue);
}

void RestoreKeysRow(pc::Screen& screen) { ShowPrompt(screen, kKeysLine); }

void DrawHeading(pc::Machine& machine) {
  // The bars fill all 80 columns, so they have to come before the title and the date.
  for (int row : {1, 2, kPromptRow}) DrawBar(machine.screen, row);
  RestoreKeysRow(machine.screen);
  Put(machine.screen, 1, kTitleColumn, kTitle, colour::kYellow, colour::kBlue);
  Put(machine.screen, 1, kDateColumn, machine.clock.Date(), colour::kWhite, colour::kBlue);
}

void ShowBannerMessage(pc::Screen& screen, std::initializer_list<std::string_view> lines) {
  screen.ClearScreen();
  screen.SetColour(colour::kWhite, colour::kBlue);
  screen.Print(kTitle, true);
  screen.SetColour(colour::kWhite, colour::kBlack);
  screen.Print("", true);
  for (std::string_view line : lines) screen.Print(line, true);
}

std::string FormatGrouped(std::uint64_t number, int width) {
  std::string digits = std::to_string(number), grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one at
    // i = 1 (6 left) and at i = 4 (3 left), giving 1,234,567. The test on i keeps 123456 from
    // starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return RightAligned(grouped, width);
}

void WriteLineCounter(pc::Screen& screen, std::int64_t top, std::int64_t total, bool withTotal) {
  // Up to 99,999 lines the counter has its two fields of "#####,". A bigger total does not
  // fit them grouped, so both numbers are then written without commas in fields as wide as
  // the total, ending before "(F1) - Menu"; when even those do not fit after "Line :", both
  // are counted in the same unit of thousands, millions, ... (k, M, G, T, P, E).
  std::string topText, totalText;
  if (total <= kGroupedCounterLimit) {
    topText = FormatGrouped(std::uint64_t(top), kCounterWidth);
    totalText = FormatGrouped(std::uint64_t(total), kCounterWidth);
  } else {
    std::string suffix;
    for (const char* unit = kCounterUnits; Digits(total) > kWholeCounterDigits - (suffix.empty() ? 0 : 1); ++unit) {
      top /= 1000;
      total /= 1000;
      suffix = std::string(1, *unit);
    }
    totalText = std::to_string(total) + suffix;
    topText = RightAligned(std::to_string(top) + suffix, int(totalText.size()));
  }
  const int column = std::min(kCounterColumn, kCounterEndColumn - int(topText.size() + totalText.size()));
  Put(screen, 2, column, topText, colour::kWhite, colour::kBlue);
  if (!withTotal) return;
  Put(screen, 2, column + int(topText.size()), "/", colour::kLightRed, colour::kBlue);
  Put(screen, 2, column + int(topText.size()) + 1, totalText, colour::kWhite, colour::kBlue);
}

}  // namespace pelk::viewer

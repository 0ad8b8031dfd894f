// Drawing the mail run's listing.
#include "mail/mail_listing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

#include "mail/two_digits.h"

namespace pelk {

namespace {

// Formats the listing's columns as text and prints its heading, rules and framed title. The column
// functions touch no screen: they return text for a caller to join and print. PrintInColour sets
// the colour before each text, whereas PrintFramedTitle sets none and starts at the cursor's
// current row.
constexpr int kBackground = 0;
constexpr int kHeadingColour = 3, kRuleColour = 11;
constexpr std::size_t kLineWidth = 79;
// Box-drawing characters of code page 437, one byte each, so string lengths equal screen columns.
constexpr char kTopLeft = static_cast<char>(218), kHorizontal = static_cast<char>(196),
               kTopRight = static_cast<char>(191), kVertical = static_cast<char>(179),
               kBottomLeft = static_cast<char>(192), kBottomRight = static_cast<char>(217);

// The leading number of a text as the BASIC VAL reads it: blanks, a sign, digits, a
// decimal point and digits, an exponent.
double LeadingNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  const std::size_t numberFrom = i;
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  // A whole number of a few digits (a move count) is its own value.
  constexpr std::size_t kExactDigits = 15;
  // Digits past the fifteenth are counted but not added, so whole cannot overflow; such a number
  // goes to strtod below. "12 moves" ends at the blank and returns 12 here.
  const std::size_t digitsFrom = i;
  std::int64_t whole = 0;
  for (; isDigit(i); ++i)
    if (i - digitsFrom < kExactDigits) whole = whole * 10 + (text[i] - '0');
  bool digits = i > digitsFrom;
  const bool moreNumber = i < text.size() && std::string_view(".EeDd").find(text[i]) != std::string_view::npos;
  if (digits && !moreNumber && i - digitsFrom <= kExactDigits)
    return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; isDigit(i); ++i) digits = true;
  }
  // A lone sign or point has no digit and counts as 0.
  if (!digits) return 0;
  std::string number(text.substr(numberFrom, i - numberFrom));
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    // strtod does not know the BASIC exponent letter D, so either letter becomes "e": "1D2" is
    // read as "1e2", 100.
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    const std::size_t start = j;
    while (isDigit(j) && j - start < 4) exponent += text[j++];
    // An exponent letter without digits is dropped, so "5E+" gives 5.
    if (j > start) number += exponent;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  // An exponent too large for a double, as in "1E999", makes strtod return infinity, which becomes
  // 0.
  return std::isfinite(value) ? value : 0;
}

}  // namespace

void PrintInColour(pc::Screen& screen, int colour, std::string_view text, bool newline) {
  screen.SetColour(colour, kBackground);
  screen.Print(text, newline);
}

void PrintFramedTitle(pc::Screen& screen, int column, int width, std::string_view title) {
  // width must be at least 2, or the unsigned length wraps round.
  const std::size_t inner = static_cast<std::size_t>(width - 2);
  std::string middle(title.substr(0, inner));
  // An odd blank goes to the right: a title of 5 in an inner width of 10 gets 2 blanks before it
  // and 3 after.
  middle.insert(0, (inner - middle.size()) / 2, ' ');
  middle.resize(inner, ' ');
  const std::string lines[3] = {
      kTopLeft + std::string(inner, kHorizontal) + kTopRight,
      kVertical + middle + kVertical,
      kBottomLeft + std::string(inner, kHorizontal) + kBottomRight,
  };
  for (const std::string& line : lines) {
    screen.Locate(screen.CursorRow(), column);
    screen.Print(line, true);
  }
}

void PrintListingHeading(pc::Screen& screen) {
  PrintInColour(screen, kHeadingColour, kListingHeading, true);
  PrintListingRule(screen);
}

void PrintListingRule(pc::Screen& screen) { PrintInColour(screen, kRuleColour, kListingRule, true); }

std::string NameColumn(std::string_view name) {
  NameColumnRoom column;
  return std::string(NameColumnAndBlank(name, column).substr(0, kNameColumnWidth));
}

// The result is a view into out, so it holds only while out lives and is not filled again.
std::string_view NameColumnAndBlank(std::string_view name, NameColumnRoom& out) {
  const std::string_view cut = name.substr(0, kNameColumnWidth);
  std::copy(cut.begin(), cut.end(), out.begin());
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(cut.size()), out.end(), ' ');
  return std::string_view(out.data(), out.size());
}

std::string ListingDateTime(const pc::DateTime& now) {
  // The letter pairs are overwritten in place, which leaves the slashes, the colon and the closing
  // blank standing.
  std::string text = "dd/mm/yy hh:mm ";
  PutTwoDigits(&text[0], now.day);
  PutTwoDigits(&text[3], now.month);
  PutTwoDigits(&text[6], now.year);
  PutTwoDigits(&text[9], now.hour);
  PutTwoDigits(&text[12], now.minute);
  return text;
}

std::string_view TypeColumn(std::string_view typeLetter) {
  if (typeLetter == "P") return "Prompt ";
  if (typeLetter == "M") return "Move   ";
  if (typeLetter == "R") return "Result ";
  return "";
}

std::string MoveCountColumn(std::string_view field) {
  double rounded = std::round(LeadingNumber(field));
  if (rounded == 0) rounded = 0;  // no "-0"
  // Beyond five characters the number is printed whole after a "%", as BASIC's PRINT USING does:
  // 123456 gives "%123456". The buffer has room for the largest double, which has 309 digits.
  if (rounded > 99999 || rounded < -9999) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%%%.0f", rounded);
    return buffer;
  }
  // A whole number of at most five characters, right-aligned in five ("%5.0f").
  std::string column = std::to_string(static_cast<int>(rounded));
  column.insert(0, 5 - column.size(), ' ');
  return column;
}

// A shorter text comes back unpadded.
std::string ListingLine(std::string_view text) { return std::string(text.substr(0, kLineWidth)); }

}  // namespace pelk

// The mail run's text window: framed titles, the listing heading and its lines.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "pc/clock.h"
#include "pc/screen.h"

namespace pelk {

constexpr int kListingTop = 5, kListingBottom = 20;
constexpr std::string_view kListingHeading =
    "Message To                PELK Executable           Date     Time  Type   Moves";
constexpr std::string_view kListingRule =
    "------------------------- ------------------------- -------- ----- ------ -----";

// Prints text in the colour given (on background 0), ending the line when asked.
void PrintInColour(pc::Screen& screen, int colour, std::string_view text, bool newline = false);
// A three-line single-line frame from column, width characters wide, with title centred.
void PrintFramedTitle(pc::Screen& screen, int column, int width, std::string_view title);
// The listing heading (colour 3) and its rule (colour 11).
void PrintListingHeading(pc::Screen& screen);
void PrintListingRule(pc::Screen& screen);

// A name cut or padded with blanks to 25 characters.
constexpr std::size_t kNameColumnWidth = 25;
std::string NameColumn(std::string_view name);
// Room for a name column and the blank after it.
using NameColumnRoom = std::array<char, kNameColumnWidth + 1>;
// The name column followed by a blank, written into out, for printing.
std::string_view NameColumnAndBlank(std::string_view name, NameColumnRoom& out);
// "dd/mm/yy hh:mm " (15 characters).
std::string ListingDateTime(const pc::DateTime& now);
// "Prompt ", "Move   ", "Result " for P, M, R; empty otherwise.
std::string_view TypeColumn(std::string_view typeLetter);
// The leading number of a field, rounded to a whole number, right-aligned in five places
// (0 when it has none; a number too wide for five places is shown whole after "%").
std::string MoveCountColumn(std::string_view field);
// Text cut to the 79 columns of one listing line.
std::string ListingLine(std::string_view text);

}  // namespace pelk

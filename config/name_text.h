// Small text helpers of the configuration store: blanks are code 32 only, case changes
// touch the letters A-Z and a-z only.
#pragma once

#include <string>
#include <string_view>

namespace pelk {

std::string TrimTrailingBlanks(std::string_view text);
std::string TrimBlanks(std::string_view text);
// The same trims as views into text, for reading without a copy.
std::string_view TrimTrailingBlanksView(std::string_view text);
std::string_view TrimBlanksView(std::string_view text);
std::string UpperCaseLetters(std::string_view text);
std::string LowerCaseLetters(std::string_view text);

}  // namespace pelk

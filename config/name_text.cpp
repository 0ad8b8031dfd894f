// Trimming and case changes of the configuration store.
#include "config/name_text.h"

#include "pc/dos_name.h"

namespace pelk {

char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string TrimTrailingBlanks(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string TrimBlanks(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : TrimTrailingBlanks(text.substr(start));
}

std::string UpperCaseLetters(std::string_view text) { return pc::UpperAscii(text); }

std::string LowerCaseLetters(std::string_view text) { return pc::LowerAscii(text); }

}  // namespace pelk

// ProperName: the shown form of a stored upper-case name.
#include <cstddef>

#include "config/name_text.h"
#include "config/player_total.h"

namespace pelk {

namespace {

constexpr std::string_view kProductWord = "PELK";

}  // namespace

std::string ProperName(std::string& name) {
  name = LowerCaseLetters(TrimBlanks(name));
  if (name.empty()) return name;  // nothing to capitalise: an empty or all-blank name
  const std::size_t product = UpperCaseLetters(name).find(kProductWord);
  if (product != std::string::npos) name.replace(product, kProductWord.size(), kProductWord);
  name[0] = UpperLetter(name[0]);
  const std::size_t blank = name.find(' ');
  if (blank != std::string::npos && blank + 1 < name.size()) {
    name[blank + 1] = UpperLetter(name[blank + 1]);
  }
  return name;
}

}  // namespace pelk

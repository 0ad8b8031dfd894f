// ProperName: the shown form of a stored upper-case name.
#include <cstddef>

#include "config/name_text.h"
#include "config/player_total.h"
#include "pc/dos_name.h"

namespace pelk {

namespace {

constexpr std::string_view kProductWord = "PELK";
constexpr std::string_view kProductWordLower = "pelk";

}  // namespace

std::string ProperName(std::string& name) {
  const std::string_view kept = TrimBlanksView(name);
  const std::size_t from = kept.empty() ? 0 : static_cast<std::size_t>(kept.data() - name.data());
  name.erase(from + kept.size());
  name.erase(0, from);
  if (name.empty()) return name;  // nothing to capitalise: an empty or all-blank name
  for (char& c : name) c = pc::LowerAscii(c);
  // The product's name, found in the name now all lower case, is written in its own.
  if (const std::size_t at = name.find(kProductWordLower); at != std::string::npos)
    name.replace(at, kProductWord.size(), kProductWord);
  name[0] = pc::UpperAscii(name[0]);
  const std::size_t blank = name.find(' ');
  if (blank != std::string::npos && blank + 1 < name.size()) {
    name[blank + 1] = pc::UpperAscii(name[blank + 1]);
  }
  return name;
}

}  // namespace pelk

#include "mail/dos_name.h"

namespace pelk {

namespace {

constexpr std::size_t kMaxNameLength = 8;
constexpr std::string_view kNamePunctuation = "!#$%&'()-@^_`{}~";

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         kNamePunctuation.find(c) != std::string_view::npos;
}

}  // namespace

bool IsDosFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (char c : name) {
    if (!IsNameCharacter(c)) return false;
  }
  return true;
}

}  // namespace pelk

/*
 * Checks and reshapes DOS names and paths purely as text; nothing here looks at a disk or keeps
 * state between calls. SplitDosPath takes off the drive, cuts the rest at the separators, cleans
 * each piece and puts it through ShortDosName unless it is a dot name or a pattern. Wildcard
 * matching takes another route: FcbForm lays pattern and name out in fixed columns, which are then
 * compared one by one. SplitDosPath reports bad text by throwing DosError, the other checks by an
 * empty optional or false.
 */
#include "pc/dos_name.h"

#include <algorithm>
#include <array>

#include "pc/error.h"
#include "pc/file_system.h"

namespace pc {

namespace {

// The two lengths must add up to the 11 of FcbForm's array, where the extension starts at index
// kBaseLength.
constexpr std::size_t kBaseLength = 8;
constexpr std::size_t kExtensionLength = 3;
// Characters a DOS name may hold besides letters and digits.
constexpr std::string_view kNameSymbols = "!#$%&'()-@^_`{}~";
// Characters no DOS path name may hold (the separators are split off before).
constexpr std::string_view kForbidden = "\"+,:;<=>[]|";

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         kNameSymbols.find(c) != std::string_view::npos;
}

// A name as its 11 blank-padded characters of base and extension; '*' fills the rest of
// its field with '?'. Empty when the text cannot be an 8.3 name (or pattern).
std::optional<std::array<char, 11>> FcbForm(std::string_view name) {
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  // With no dot, find gives npos: the base is then the whole name and the extension is empty.
  if (extension.find('.') != std::string_view::npos) return std::nullopt;
  std::array<char, 11> form;
  form.fill(' ');
  auto fill = [&form](std::string_view part, std::size_t start, std::size_t length) {
    for (std::size_t i = 0; i < part.size() && i < length; ++i) {
      if (part[i] == '*') {
        std::fill(form.begin() + start + i, form.begin() + start + length, '?');
        return;
      }
      form[start + i] = UpperAscii(part[i]);
    }
  };
  fill(base, 0, kBaseLength);
  fill(extension, kBaseLength, kExtensionLength);
  return form;
}

// Drops trailing blanks, and trailing dots of anything but "." and "..".
std::string CleanName(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // Without this exception "." and ".." would shrink to nothing and SplitDosPath would refuse
  // them.
  if (name != "." && name != "..")
    while (!name.empty() && name.back() == '.') name.remove_suffix(1);
  return std::string(name);
}

}  // namespace

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

std::optional<std::string> ShortDosName(std::string_view name) {
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (base.empty() || extension.find('.') != std::string_view::npos) return std::nullopt;
  // The full parts are checked before the cut, so a bad character beyond the eighth still refuses
  // the name.
  if (!std::all_of(base.begin(), base.end(), IsNameCharacter) ||
      !std::all_of(extension.begin(), extension.end(), IsNameCharacter))
    return std::nullopt;
  std::string shortName(base.substr(0, kBaseLength));
  if (!extension.empty()) shortName += "." + std::string(extension.substr(0, kExtensionLength));
  return shortName;
}

// Valid means that shortening changes nothing: "LONGFILENAME" fails because it comes back as
// "LONGFILE". Lower case passes.
bool IsValidShortName(std::string_view name) {
  std::optional<std::string> shortName = ShortDosName(name);
  return shortName && *shortName == name;
}

// A name that is not already 8.3 matches no pattern, not even "*.*". Both sides are upper-cased by
// FcbForm, and '?' also accepts the padding blank, so "A?" matches "A". A bare "*" leaves the
// extension columns blank and therefore matches "FOO" but not "FOO.TXT".
bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (pattern.empty() || !IsValidShortName(name)) return false;
  auto wanted = FcbForm(pattern);
  auto given = FcbForm(name);
  if (!wanted || !given) return false;
  for (std::size_t i = 0; i < wanted->size(); ++i)
    if ((*wanted)[i] != '?' && (*wanted)[i] != (*given)[i]) return false;
  return true;
}

DosPathText SplitDosPath(std::string_view text, bool allowWildcards) {
  std::string_view original = text;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) throw DosError(ErrorCode::BadFileName, std::string(original));
  DosPathText path;
  if (text.size() >= 2 && text[1] == ':') {
    char letter = UpperAscii(text[0]);
    if (letter < 'A' || letter > 'Z') throw DosError(ErrorCode::BadFileName, std::string(original));
    path.drive = letter;
    text.remove_prefix(2);
  }
  auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
  // Tested after the drive is gone, so "C:\" is absolute, ends with a separator and has no names,
  // while "C:" is relative.
  path.absolute = !text.empty() && isSeparator(text.front());
  path.endsWithSeparator = !text.empty() && isSeparator(text.back());
  std::size_t start = 0;
  // Each turn handles one piece; empty ones, from a leading or doubled separator, are skipped. For
  // "\PELK\X" start goes 0, 1, 6 and then 8, past the size of 7, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    std::string_view raw = text.substr(start, end - start);
    if (!raw.empty()) {
      std::string name = CleanName(raw);
      bool bad = name.empty();
      for (char c : name) {
        // The cast keeps bytes above 127 from looking negative, and so like control characters,
        // where char is signed.
        bad = bad || static_cast<unsigned char>(c) < 32 || kForbidden.find(c) != std::string_view::npos;
        // The piece must reach the end of the text, so "*.TXT\" is refused even when wildcards are
        // allowed.
        bad = bad || ((c == '*' || c == '?') && !(allowWildcards && end == text.size()));
      }
      // Every name but a pattern is held to the 8.3 rule of the directory search.
      if (!bad && name != "." && name != ".." && !HasWildcard(name)) {
        std::optional<std::string> shortName = ShortDosName(name);
        bad = !shortName;
        if (shortName) name = std::move(*shortName);
      }
      if (bad) throw DosError(ErrorCode::BadFileName, std::string(original));
      path.names.push_back(std::move(name));
    }
    start = end + 1;
  }
  return path;
}

}  // namespace pc

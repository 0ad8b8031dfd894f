// DOS names and paths as text: case folding, 8.3 names, wildcards, and the splitting of a
// DOS path into its drive and names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool HasWildcard(std::string_view name);

// The 8.3 name DOS makes of a name: the name cut to 8 characters and the extension to 3,
// in the case given ("VeryLongId.Msg" is VeryLong.Msg). Empty when it cannot be a DOS name:
// nothing before the dot, a second dot, or a character no DOS name holds.
std::optional<std::string> ShortDosName(std::string_view name);

// A DOS path taken apart, before any current directory is applied.
struct DosPathText {
  std::optional<char> drive;     // upper case, when the path names one
  bool absolute = false;         // starts with a backslash (after the drive)
  std::vector<std::string> names;  // as written; "." and ".." kept
  bool endsWithSeparator = false;
};

// Splits a DOS path ("C:\PELK\X.DAT", "..\X", "D:", "X"). Both \ and / separate names.
// Blanks around the path, trailing blanks of a name and trailing dots ("FOO." is FOO) are
// dropped, and every name but "." and ".." becomes its 8.3 name (ShortDosName). Throws
// DosError(BadFileName) for an empty path, a bad drive or a name that cannot be a DOS name;
// wildcards are allowed in the last name only when allowWildcards (a pattern is kept as
// written).
DosPathText SplitDosPath(std::string_view text, bool allowWildcards = false);

}  // namespace pc

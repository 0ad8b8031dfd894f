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
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool HasWildcard(std::string_view name);

// A DOS path taken apart, before any current directory is applied.
struct DosPathText {
  std::optional<char> drive;     // upper case, when the path names one
  bool absolute = false;         // starts with a backslash (after the drive)
  std::vector<std::string> names;  // as written; "." and ".." kept
  bool endsWithSeparator = false;
};

// Splits a DOS path ("C:\PELK\X.DAT", "..\X", "D:", "X"). Both \ and / separate names.
// Blanks around the path, trailing blanks of a name and trailing dots ("FOO." is FOO) are
// dropped. Throws DosError(BadFileName) for an empty path, a bad drive or a character no
// DOS name may hold; wildcards are allowed in the last name only when allowWildcards.
DosPathText SplitDosPath(std::string_view text, bool allowWildcards = false);

}  // namespace pc

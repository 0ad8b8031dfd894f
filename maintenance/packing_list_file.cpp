/*
 * Writes the list as opening text, one indented line per packed file, and closing text. The indent
 * is what lets PackingListEntry tell files from prose.
 */
#include "maintenance/packing_list_file.h"

#include <string>

namespace pelk {

namespace {

// Must stay as wide as the four blanks PackingListEntry expects, or the checker finds no entries.
constexpr std::string_view kEntryIndent = "    ";

constexpr std::string_view kOpening[] = {
    "PELK PACKING LIST",
    "=================",
    "",
    "The package keeps its files in \\PELK. SETSCAN, started there, checks that every",
    "file below is present.",
    "",
};

// Like the opening, these lines start in the first column, so none is taken for a file.
constexpr std::string_view kClosing[] = {
    "",
    "The face directory also needs copies of NPH.FCE and NPY.FCE, and \\PELK needs",
    "the work directory PELKWORK.",
};

}  // namespace

void WritePackingList(pc::Machine& machine) {
  pc::TextOutput list(machine.files, kPackingListPath);
  for (std::string_view line : kOpening) list.WriteLine(line);
  for (std::string_view file : kPackedFiles) list.WriteLine(std::string(kEntryIndent) + std::string(file));
  for (std::string_view line : kClosing) list.WriteLine(line);
  list.Close();
}

}  // namespace pelk

// The packing list supplied with the package, \PELK\PACKLIST.DOC: a short text in which
// each file of the package stands on a line of its own, indented by four blanks.
#pragma once

#include <array>
#include <string_view>

#include "pc/machine.h"

namespace pelk {

constexpr std::string_view kPackingListPath = "\\PELK\\PACKLIST.DOC";

// The files the list names, as found from \PELK\ (where the checker runs).
constexpr std::array<std::string_view, 10> kPackedFiles{
    "PELK-CFG.DAT", "PACKLIST.DOC", "TEMPSCR.001", "TEMPSCR.002", "TEMPSCR.003",
    "TEMPSCR.004",  "GRAFIX.001",   "GRAFIX.002",  "NPH.FCE",     "NPY.FCE"};

// Writes the packing list into \PELK\ on the current drive (replacing one that is there).
void WritePackingList(pc::Machine& machine);

}  // namespace pelk

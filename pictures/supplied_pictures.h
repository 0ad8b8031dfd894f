// The pictures supplied with the package: the stock faces NPH.FCE (the default face) and
// NPY.FCE, and the credit pictures GRAFIX.001 ("Design By") and GRAFIX.002 ("Programming
// By"). Each writer switches the screen to graphics, draws on page 0 and saves.
#pragma once

#include "pc/machine.h"

namespace pelk {

// Writes NPH.FCE and NPY.FCE into \PELK\ and, when the configuration names a face
// directory that exists, into that directory too (replacing files that are there).
void WriteStockFaces(pc::Machine& machine);

// Writes GRAFIX.001 and GRAFIX.002 into \PELK\ (replacing files that are there).
void WriteCreditPictures(pc::Machine& machine);

}  // namespace pelk

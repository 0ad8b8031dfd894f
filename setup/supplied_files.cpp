// The table of what pelk-setup supplies. Add a maker here for each further supplied file
// (pictures, documents, sample data); it runs on a fresh drive, so it needs no checks of
// its own.
#include "setup/supplied_files.h"

#include "frame/backdrop_art.h"
#include "maintenance/packing_list_file.h"
#include "pictures/supplied_pictures.h"
#include "setup/sample_setup.h"
#include "setup/starter_setup.h"

namespace pelk {

namespace {

constexpr SuppliedFiles kMakers[] = {
    {"package folders", false, MakePackageFolders},
    {"starter configuration", false, WriteStarterConfiguration},
    {"backdrop strips", false, WriteBackdropStrips},
    {"credit pictures", false, WriteCreditPictures},
    {"stock faces", false, WriteStockFaces},
    {"packing list", false, WritePackingList},
    {"sample configuration", true, WriteSampleConfiguration},
    {"sample player totals", true, WriteSamplePlayerTotals},
    {"sample game program", true, WriteSampleGameProgram},
    {"sample held mail run", true, WriteSampleHeldMailRun},
};

}  // namespace

std::span<const SuppliedFiles> SuppliedFileMakers() { return kMakers; }

}  // namespace pelk

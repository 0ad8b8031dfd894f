// Extracting a ZIP packet's members by their bare names, as `unzip -o -j` does, for the
// packets the unpacker takes in hand itself: members stored or deflated, not encrypted,
// with plain printable names. Anything else is left to unzip.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "mail/packer_commands/zip_directory.h"

namespace pelk::packer {

enum class Extraction {
  Done,
  LeftToUnzip,  // the packet holds what only unzip takes in hand, or its data do not check
                // out: nothing it wrote stays in the folder
  WriteFailed,  // a file could not be written; failure says why
};

// Extracts every member of the packet (its bytes and their complete directory) into the
// folder, a later member of a name overwriting an earlier one. Members are written under
// their bare names, never through a link.
Extraction ExtractMembers(std::string_view bytes, const ZipDirectory& directory,
                          const std::filesystem::path& folder, std::string& failure);

}  // namespace pelk::packer

// Writing a ZIP packet with files added, as `zip -j -X` does, for the packets the packer
// takes in hand itself: a complete directory that names each member once, files of up to
// kLargestFileTakenInHand bytes together. Anything else is left to zip.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pelk::packer {

// The files are held whole while the packet is written: larger ones, alone or together, are
// left to zip, which does not hold a whole file in memory.
constexpr std::uintmax_t kLargestFileTakenInHand = 64u << 20;

struct PacketUpdate {
  enum Result { Written, LeftToZip, FileUnreadable, WriteFailed } result = Written;
  std::string reason;  // what failed, naming the file
};

// Writes the new file `into` (it must not exist) as the packet whose bytes are given (empty
// for none) with the files added under their bare names: a member of the same name is
// replaced where it stands, every other member is copied as it is, and the rest of the
// files follow in the order given. The files are deflated at zip's default level, or
// stored when that makes them no smaller.
PacketUpdate WritePacketWithFiles(std::string_view bytes,
                                  const std::vector<std::filesystem::path>& files,
                                  const std::filesystem::path& into);

}  // namespace pelk::packer

// The work directory the packer and unpacker run in, and the scratch file that takes
// their output.
#pragma once

#include <string_view>

namespace pelk {

constexpr std::string_view kWorkDirectory = "\\PELK\\PELKWORK";
constexpr std::string_view kScratchFile = "\\PELK\\WORK2";

}  // namespace pelk

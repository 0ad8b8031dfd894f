// What every new drive gets: the package's folders and the starter configuration.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "pc/machine.h"

namespace pelk {

// The folders the starter configuration names, as stored in its records.
constexpr std::string_view kStarterFaceDir = "C:\\PELK\\FACES\\";
constexpr std::string_view kStarterDownloadDir = "C:\\PELK\\DOWNLOAD\\";
constexpr std::string_view kStarterUploadDir = "C:\\PELK\\UPLOAD\\";
constexpr std::string_view kStarterGamesDir = "C:\\PELK\\GAMES\\";
constexpr std::string_view kWorkDir = "C:\\PELK\\PELKWORK\\";

// The package's own packer and unpacker, as the BBS entries name them, and their commands.
constexpr std::string_view kPackerName = "QPACK";
constexpr std::string_view kUnpackerName = "QUNPACK";
constexpr std::string_view kPackerCommand = "QPACK -A";
constexpr std::string_view kUnpackerCommand = "QUNPACK -E";

// Record data from fields, each padded with blanks (or cut) to its width.
std::string RecordFields(std::initializer_list<std::pair<std::string_view, int>> fields);

// \PELK\ with its work folder and the folders the starter configuration names.
void MakePackageFolders(pc::Machine& machine);
// \PELK\PELK-CFG.DAT: a blank current player (record 1), the face, download, upload and
// game folders, and the live packer and unpacker.
void WriteStarterConfiguration(pc::Machine& machine);

}  // namespace pelk

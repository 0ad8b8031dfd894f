// The starter configuration and the folders it names.
#include "setup/starter_setup.h"

#include "config/config_file.h"

namespace pelk {

namespace {
// Makes the folders and the first configuration records of a new drive. Both use the same folder
// constants, so the folders named in the records are the ones made. RecordFields lays out the
// fixed-width data of the packer and unpacker records, and of sample records too.
constexpr std::string_view kPackageDir = "C:\\PELK\\";
constexpr std::string_view kLiveFlag = "N";
constexpr std::string_view kInitBlank = " ";
constexpr int kPackerCommandWidth = 40;
constexpr int kUnpackerCommandWidth = 30;
constexpr int kUnpackerGapWidth = 4;
}  // namespace

std::string RecordFields(std::initializer_list<std::pair<std::string_view, int>> fields) {
  std::string data;
  for (const auto& [text, width] : fields) {
    // substr cuts a text that is too long and resize pads a short one: QPACK -A at width 40 gets
    // 32 blanks, and an empty text becomes blanks only.
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    data += field;
  }
  return data;
}

void MakePackageFolders(pc::Machine& machine) {
  // The package folder comes first because the others lie in it.
  for (std::string_view folder : {kPackageDir, kWorkDir, kStarterFaceDir, kStarterDownloadDir,
                                  kStarterUploadDir, kStarterGamesDir}) {
    const std::string_view path = folder.substr(0, folder.size() - 1);  // without the "\"
    if (!machine.files.FolderExists(path)) machine.files.MakeDirectory(path);
  }
}

void WriteStarterConfiguration(pc::Machine& machine) {
  ConfigFile config(machine);
  // Has to stay the first Append: the sample setup rewrites this entry as record 1.
  config.Append(ConfigRecord::Make(kind::kCurrentPlayer, ""));  // no current player yet
  config.Append(ConfigRecord::Make(kind::kFaceDir, kStarterFaceDir));
  config.Append(ConfigRecord::Make(kind::kDownloadDir, kStarterDownloadDir));
  config.Append(ConfigRecord::Make(kind::kUploadDir, kStarterUploadDir));
  config.Append(ConfigRecord::Make(kind::kGamesDir, kStarterGamesDir));
  config.Append(ConfigRecord::Make(
      kind::kPacker, RecordFields({{kLiveFlag, 1}, {kPackerCommand, kPackerCommandWidth}})));
  config.Append(ConfigRecord::Make(
      kind::kUnpacker, RecordFields({{kLiveFlag, 1},
                                     {kUnpackerCommand, kUnpackerCommandWidth},
                                     {"", kUnpackerGapWidth},
                                     {kInitBlank, 1}})));
}

}  // namespace pelk

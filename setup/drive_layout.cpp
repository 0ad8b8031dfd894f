// The scratch drive, the makers run on it, and the copy of what is missing.
#include "setup/drive_layout.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "config/config_file.h"
#include "pc/machine.h"
#include "pc/private_folder.h"
#include "setup/supplied_files.h"

namespace pelk {

namespace {

constexpr int kDriveC = 'C' - 'A';
constexpr std::string_view kPelkFolder = "\\PELK";

std::unique_ptr<pc::Machine> MakeDriveMachine(const std::filesystem::path& root) {
  pc::Settings settings;
  settings.driveRoots[kDriveC] = root.string();
  settings.workingDirectory = root.string();
  settings.fixedClock = pc::ReadFixedClock();
  // The sample's packets are packed with the package's own packer, found beside this command.
  if (std::string folder = pc::RunningProgramFolder(); !folder.empty())
    settings.programFolders.push_back(folder);
  return std::make_unique<pc::Machine>(settings, pc::ProgramScreen::None, "PELK-SETUP",
                                       pc::MakeHeadlessBackend());
}

void CopyFile(pc::Machine& from, pc::Machine& to, const std::string& dosPath) {
  pc::BinaryFile source(from.files, dosPath, pc::BinaryFile::Mode::Read);
  std::vector<std::uint8_t> bytes(source.Length());
  source.Read(0, bytes);
  source.Close();
  pc::BinaryFile target(to.files, dosPath, pc::BinaryFile::Mode::Create);
  target.Write(0, bytes);
  target.Close();
}

// Copies every folder and file below dosFolder ("\" or "\PELK\") that `to` lacks.
void CopyMissing(pc::Machine& from, pc::Machine& to, const std::string& dosFolder,
                 DriveLayoutReport& report) {
  // dosFolder ends in a backslash, so the mask and the entry names can be appended directly.
  for (const pc::DirEntry& entry :
       from.files.FindEntries(dosFolder + "*.*", pc::SearchKind::FilesAndFolders)) {
    const std::string dosPath = dosFolder + entry.name;
    if (entry.isDirectory) {
      if (!to.files.FolderExists(dosPath)) {
        if (to.files.FileExists(dosPath)) {
          report.kept.push_back(to.files.ResolveExisting(dosPath).string());
          continue;  // a file stands where the folder belongs: leave it, and what is below
        }
        to.files.MakeDirectory(dosPath);
        report.made.push_back(to.files.ResolveExisting(dosPath).string() + "/");
      }
      // The folder exists by now, made above or found there, so its entries can be created. One
      // that was already there is walked too but not reported as kept.
      CopyMissing(from, to, dosPath + "\\", report);
    } else if (to.files.FileExists(dosPath) || to.files.FolderExists(dosPath)) {
      report.kept.push_back(to.files.ResolveExisting(dosPath).string());
    } else {
      CopyFile(from, to, dosPath);
      report.made.push_back(to.files.ResolveExisting(dosPath).string());
    }
  }
}

DriveLayoutReport LayOutExistingDrive(const std::filesystem::path& driveFolder, bool withSample) {
  if (!std::filesystem::is_directory(driveFolder)) {
    throw std::filesystem::filesystem_error(
        "not a folder", driveFolder, std::make_error_code(std::errc::not_a_directory));
  }
  const std::filesystem::path drive = std::filesystem::canonical(driveFolder);

  DriveLayoutReport report;
  report.drive = drive.string();
  const std::unique_ptr<pc::Machine> target = MakeDriveMachine(drive);
  // The sample's totals, game program and held mail run go with its configuration only.
  if (withSample && (target->files.FileExists(kConfigFilePath) ||
                     target->files.FolderExists(kConfigFilePath))) {
    withSample = false;
    report.sampleLeftOut = true;
  }

  // A fresh folder under the system's temporary folder, removed again at the end.
  const pc::PrivateFolder scratch(std::filesystem::temp_directory_path(), "pelk-setup-");
  if (scratch.Path().empty())
    throw std::filesystem::filesystem_error("cannot make a scratch folder",
                                            std::filesystem::temp_directory_path(),
                                            std::error_code(errno, std::generic_category()));
  const std::unique_ptr<pc::Machine> fresh = MakeDriveMachine(scratch.Path());
  for (const SuppliedFiles& maker : SuppliedFileMakers()) {
    if (maker.sampleOnly && !withSample) continue;
    maker.make(*fresh);
    fresh->files.CloseAllFiles();
  }
  CopyMissing(*fresh, *target, "\\", report);
  target->files.CloseAllFiles();
  report.pelkFolder = target->files.ResolveExisting(kPelkFolder).string();
  return report;
}

}  // namespace

DriveLayoutReport LayOutDrive(const std::filesystem::path& driveFolder, bool withSample) {
  const bool madeHere = !std::filesystem::exists(driveFolder);
  std::filesystem::create_directories(driveFolder);
  try {
    return LayOutExistingDrive(driveFolder, withSample);
  } catch (...) {
    // A drive folder made for this run goes again when nothing reached it.
    std::error_code ignored;
    if (madeHere && std::filesystem::is_empty(driveFolder, ignored))
      std::filesystem::remove(driveFolder, ignored);
    throw;
  }
}

}  // namespace pelk

/*
 * Holds one test machine in a file-local pointer for the whole process, so that later inputs only
 * reset it. FreshDrive and PlaceFile both reach it through FuzzMachine, which heeds its screen
 * argument only while no machine exists; a harness wanting a text screen must therefore ask for it
 * in its first call. SplitFiles works on the input bytes alone.
 */
#include "fuzz/fuzz_drive.h"

#include <filesystem>
#include <memory>

namespace pelk::fuzz {

namespace fs = std::filesystem;

namespace {
std::unique_ptr<pc::testing::TestMachine> machine;
}  // namespace

pc::testing::TestMachine& FuzzMachine(pc::ProgramScreen screen) {
  if (!machine) {
    pc::testing::TestMachine::Options options;
    options.screen = screen;
    machine = std::make_unique<pc::testing::TestMachine>(options);
    // The drive goes with the machine when the run ends normally.
    std::atexit([] { machine.reset(); });
  }
  return *machine;
}

pc::Machine& FreshDrive(std::string_view keys, pc::ProgramScreen screen) {
  pc::testing::TestMachine& tm = FuzzMachine(screen);
  tm->files.CloseAllFiles();
  const fs::path drive = tm.DriveFolder('C');
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(drive, error)) {
    // Owner rights are added first, since a folder without write permission could not be emptied.
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(entry.path(), error);
  }
  fs::create_directories(drive / "PELK" / "PELKWORK");
  tm->files.ChangeDirectory("C:\\PELK");
  tm.SetKeys(keys);
  return tm.machine();
}

void PlaceFile(std::string_view dosPath, std::string_view bytes) { FuzzMachine().WriteFile(dosPath, bytes); }

std::vector<std::string> SplitFiles(const std::uint8_t* data, std::size_t size) {
  const std::string input = AsText(data, size);
  std::vector<std::string> files;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = input.find(kFileMarker, from);
    if (at == std::string::npos) break;
    files.push_back(input.substr(from, at - from));
    from = at + kFileMarker.size();
  }
  // The rest after the last marker counts even when empty, so an input without a marker gives one
  // file.
  files.push_back(input.substr(from));
  return files;
}

}  // namespace pelk::fuzz

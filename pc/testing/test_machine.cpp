/*
 * Builds a whole machine over a temporary folder tree, with a subfolder for each drive, and lets
 * tests work on it by DOS path. The constructor must lay out the host folders before it makes the
 * Machine from settings that name them; the destructor goes the other way. The file methods pass
 * through Host, which asks the machine for its current drive and folder, so a relative path can
 * name a different file after the machine changes directory.
 */
#include "pc/testing/test_machine.h"

#include <fcntl.h>
#include <stdlib.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "pc/snapshot.h"
#include "pc/testing/host_file.h"

namespace pc::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrinterFile = "printer.out";

fs::path MakeTemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "pelk-test-XXXXXX").string();
  // mkdtemp overwrites the X characters in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return fs::canonical(pattern);
}

// "C:\A\B" as the drive letter ('\0' when none) and its names.
std::pair<char, std::vector<std::string>> SplitForHost(std::string_view dosPath, bool& absolute) {
  // "c:\A\\B/" gives 'C', the names A and B, and absolute true; "D:X" gives 'D', the name X and
  // absolute false.
  char drive = 0;
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0])));
    dosPath.remove_prefix(2);
  }
  absolute = !dosPath.empty() && (dosPath.front() == '\\' || dosPath.front() == '/');
  std::vector<std::string> names;
  std::string name;
  for (char c : dosPath) {
    if (c == '\\' || c == '/') {
      // Empty names are skipped, so doubled and trailing separators add nothing.
      if (!name.empty()) names.push_back(name);
      name.clear();
    } else {
      name += c;
    }
  }
  if (!name.empty()) names.push_back(name);
  return {drive, names};
}

}  // namespace

TestMachine::TestMachine() : TestMachine(Options{}) {}

TestMachine::TestMachine(const Options& options) : root_(MakeTemporaryFolder()) {
  Settings settings;
  fs::create_directories(DriveFolder('C'));
  settings.driveRoots['C' - 'A'] = DriveFolder('C').string();
  for (char letter : options.extraDrives) {
    fs::create_directories(DriveFolder(letter));
    // 'd' and 'D' both fill index 3, matching the upper-case folder that DriveFolder names.
    settings.driveRoots[std::toupper(static_cast<unsigned char>(letter)) - 'A'] = DriveFolder(letter).string();
  }
  if (options.layOutPelk) fs::create_directories(DriveFolder('C') / "PELK" / "PELKWORK");

  // The working directory: the DOS one at start when it exists, else its drive's root.
  bool absolute = false;
  // absolute is not looked at here: "C:PELK" and "C:\PELK" both start from the drive's root, as no
  // current folder exists yet.
  auto [drive, names] = SplitForHost(options.workingDos, absolute);
  fs::path working = DriveFolder(drive ? drive : 'C');
  for (const std::string& name : names) working /= name;
  settings.workingDirectory =
      fs::is_directory(working) ? working.string() : DriveFolder(drive ? drive : 'C').string();

  if (!options.keys.empty()) settings.keyScript = options.keys;
  settings.fixedClock = options.clock;
  // The default output file lies in root_, beside the drive folders and not inside one, so it
  // never shows up in a drive's listing. PrinterOutput reads this same file.
  settings.printer = options.printer.empty() ? "file:" + (root_ / kPrinterFile).string() : options.printer;
  settings.programFolders = {PELK_BIN_DIR, RunningProgramFolder()};
  machine_ = std::make_unique<Machine>(settings, options.screen, "TEST", MakeHeadlessBackend());
}

TestMachine::~TestMachine() {
  // The machine goes first, while the folders it was given still exist.
  machine_.reset();
  std::error_code error;
  // Folders a test made read-only must not keep the tree from going.
  for (auto it = fs::recursive_directory_iterator(root_, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    std::error_code ignored;
    // A folder gets its permissions back before the iterator steps on and tries to enter it. Links
    // are passed over, since their targets may lie outside the tree. The separate error code keeps
    // one failed change from ending the walk.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  // The form with an error code is used because a destructor must not throw.
  fs::remove_all(root_, error);
}

std::filesystem::path TestMachine::DriveFolder(char letter) const {
  return root_ / std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
}

std::filesystem::path TestMachine::Host(std::string_view dosPath) const {
  bool absolute = false;
  auto [drive, names] = SplitForHost(dosPath, absolute);
  fs::path host;
  // "C:\A" starts at the drive's root, "C:A" at the folder the machine resolves for "C:", and "A"
  // at the machine's current folder.
  if (absolute) host = DriveFolder(drive ? drive : machine_->files.CurrentDrive());
  else if (drive) host = machine_->files.ResolveExisting(std::string(1, drive) + ":");
  else host = machine_->files.CurrentHostFolder();
  // Names are added exactly as written, with no check that they exist, so new files can be named
  // too. On a case-sensitive host the spelling must match the disk.
  for (const std::string& name : names) host /= name;
  return host;
}

void TestMachine::WriteFile(std::string_view dosPath, std::string_view bytes) {
  fs::path host = Host(dosPath);
  fs::create_directories(host.parent_path());
  std::ofstream out(host, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The flush brings a failed open or write to light here, instead of in a later step of the test.
  if (!out.flush()) throw std::runtime_error("cannot write " + host.string());
}

void TestMachine::WriteFile(std::string_view dosPath, const std::vector<std::uint8_t>& bytes) {
  WriteFile(dosPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string TestMachine::ReadFile(std::string_view dosPath) const {
  fs::path host = Host(dosPath);
  std::ifstream in(host, std::ios::binary);
  // Throwing sets a missing file apart from an empty one, which gives "".
  if (!in) throw std::runtime_error("no file " + host.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TestMachine::Exists(std::string_view dosPath) const { return fs::exists(Host(dosPath)); }

void TestMachine::MakeFolder(std::string_view dosPath) { fs::create_directories(Host(dosPath)); }

void TestMachine::SetKeys(std::string_view script) { machine_->keyboard.UseScript(script); }

std::string TestMachine::Row(int row) const { return machine_->screen.RowText(row); }

std::string TestMachine::RowTrimmed(int row) const {
  std::string text = Row(row);
  // On a blank row npos + 1 wraps to 0 and the result is "".
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

Cell TestMachine::CellAt(int row, int column) const { return machine_->screen.CellAt(row, column); }

int TestMachine::Pixel(int x, int y) const {
  return machine_->screen.PixelOf(machine_->screen.VisualPage(), x, y);
}

std::string TestMachine::SavePng(std::string_view name) const {
  std::string file(name);
  // "menu" and "menu.png" both end up as menu.png; a second save under that name replaces the
  // first.
  if (!file.ends_with(".png")) file += ".png";
  fs::path path = TestOutputFolder() / file;
  WritePng(machine_->screen, machine_->screen.VisualPage(), path.string());
  return path.string();
}

// Gives "" while nothing has been printed, and also when the options named another printer.
std::string TestMachine::PrinterOutput() const { return ReadHostFile(root_ / kPrinterFile); }

std::filesystem::path TestOutputFolder() {
  fs::path folder = PELK_TEST_OUTPUT_DIR;
  // An existing folder is no error here, so repeated calls are fine.
  fs::create_directories(folder);
  return folder;
}

}  // namespace pc::testing

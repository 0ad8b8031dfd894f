/*
 * Gathers the PELK_ environment variables and the working directory into one Settings value.
 * ReadSettings takes the working directory first, because the search for a default drive C: starts
 * there, and then fills the rest through the small helpers. Unset and empty variables count alike,
 * except for PELK_KEYS. A display name or time limit that does not parse throws, so the caller
 * never receives half-filled settings.
 */
#include "pc/settings.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace pc {

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool HoldsPelkFolder(const fs::path& folder) {
  std::error_code error;
  // A folder that cannot be opened sets error, so the loop body never runs and the answer is
  // false.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.size() != 4) continue;
    bool same = true;
    // The cast matters: toupper is undefined for a negative char, which a byte above 127 can be.
    // The size check above keeps name[3] in range.
    for (int i = 0; i < 4; ++i) same = same && std::toupper(static_cast<unsigned char>(name[i])) == "PELK"[i];
    // A plain file named "pelk" does not count; the scan goes on, as a folder "Pelk" may follow
    // it.
    if (same && it->is_directory(error)) return true;
  }
  return false;
}

// With no drive variable: the nearest folder at or above the working directory that holds a
// folder named PELK, else the working directory.
std::string DefaultDriveC(const fs::path& workingDirectory) {
  // From /srv/game/data, with a folder /srv/game/pelk, the result is /srv/game. The root itself is
  // tested before the loop ends.
  for (fs::path folder = workingDirectory;; folder = folder.parent_path()) {
    if (HoldsPelkFolder(folder)) return folder.string();
    if (folder == folder.root_path() || folder.parent_path() == folder) break;
  }
  return workingDirectory.string();
}

std::optional<DisplayKind> ReadDisplay() {
  std::string value = Environment("PELK_DISPLAY");
  if (value.empty()) return std::nullopt;
  if (value == "headless") return DisplayKind::Headless;
  if (value == "window") return DisplayKind::Window;
  if (value == "terminal") return DisplayKind::Terminal;
  throw std::invalid_argument("PELK_DISPLAY must be headless, window or terminal, not \"" +
                              value + "\"");
}

constexpr long kLongestPrintTimeLimit = 86400;  // seconds: a day

std::chrono::milliseconds ReadPrintTimeLimit() {
  std::string value = Environment("PELK_PRINTER_TIMEOUT");
  if (value.empty()) return kDefaultPrintTimeLimit;
  long seconds = 0;
  // At most five digits keeps the sum at 99999 or less, so it cannot overflow, and still admits
  // 86400. "90" gives 9, then 90; "+5", "1.5" and "0" are refused.
  bool whole = value.size() <= 5;
  for (char c : value) {
    whole = whole && c >= '0' && c <= '9';
    if (whole) seconds = seconds * 10 + (c - '0');
  }
  if (!whole || seconds < 1 || seconds > kLongestPrintTimeLimit)
    throw std::invalid_argument("PELK_PRINTER_TIMEOUT must be a whole number of seconds from 1 to " +
                                std::to_string(kLongestPrintTimeLimit) + ", not \"" + value + "\"");
  return std::chrono::seconds(seconds);
}

}  // namespace

std::string RunningProgramFolder() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

std::string ReadFixedClock() { return Environment("PELK_CLOCK"); }

Settings ReadSettings() {
  Settings settings;
  std::error_code error;
  fs::path cwd = fs::current_path(error);
  if (error) throw std::runtime_error("cannot read the working directory: " + error.message());
  settings.workingDirectory = cwd.string();

  bool anyDrive = false;
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    std::string value = Environment((std::string("PELK_DRIVE_") + letter).c_str());
    if (value.empty()) continue;
    // A relative value is taken from the working directory. PELK_DRIVE_D fills index 3.
    settings.driveRoots[letter - 'A'] = fs::absolute(value).lexically_normal().string();
    anyDrive = true;
  }
  // One drive variable is enough to stop the default: with only PELK_DRIVE_D set, C: stays empty.
  if (!anyDrive) settings.driveRoots['C' - 'A'] = DefaultDriveC(cwd);

  settings.display = ReadDisplay();
  // Read directly so that a variable set to "" still gives a key script, an empty one, rather than
  // none.
  if (const char* keys = std::getenv("PELK_KEYS")) settings.keyScript = keys;
  settings.snapshotPath = Environment("PELK_SNAPSHOT");
  settings.textDumpPath = Environment("PELK_TEXTDUMP");
  settings.soundLogPath = Environment("PELK_SOUNDLOG");
  settings.fixedClock = ReadFixedClock();
  if (std::string printer = Environment("PELK_PRINTER"); !printer.empty()) settings.printer = printer;
  settings.printerTimeLimit = ReadPrintTimeLimit();
  if (std::string folder = RunningProgramFolder(); !folder.empty())
    settings.programFolders.push_back(folder);
  return settings;
}

}  // namespace pc

// The platform settings, read once from the environment. Only pc/ reads them.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace pc {

// How long a print command may take over a job before it is ended and the job fails.
constexpr std::chrono::milliseconds kDefaultPrintTimeLimit = std::chrono::seconds(10);

enum class DisplayKind { Headless, Window, Terminal };

struct Settings {
  // Host folder standing for each drive's root, index 0 = A: ... 25 = Z:; empty = no drive.
  std::array<std::string, 26> driveRoots;
  // Host working directory the program starts in (decides the current drive and directory).
  std::string workingDirectory;
  // PELK_DISPLAY, when given.
  std::optional<DisplayKind> display;
  // PELK_KEYS, when given: the key script.
  std::optional<std::string> keyScript;
  std::string snapshotPath;   // PELK_SNAPSHOT
  std::string textDumpPath;   // PELK_TEXTDUMP
  std::string soundLogPath;   // PELK_SOUNDLOG
  std::string fixedClock;     // PELK_CLOCK, "YYYY-MM-DD HH:MM:SS"
  std::string printer = "lp"; // PELK_PRINTER: a print command or "file:PATH"
  // PELK_PRINTER_TIMEOUT (whole seconds): how long a print command may take.
  std::chrono::milliseconds printerTimeLimit = kDefaultPrintTimeLimit;
  // Host folders searched for programs after the DOS current directory and before PATH;
  // by default the folder of the running program.
  std::vector<std::string> programFolders;
};

// Reads PELK_DRIVE_C..Z, PELK_DISPLAY, PELK_KEYS, PELK_SNAPSHOT, PELK_TEXTDUMP,
// PELK_SOUNDLOG, PELK_CLOCK, PELK_PRINTER and PELK_PRINTER_TIMEOUT. With no drive variable
// set, drive C: is the nearest folder at or above the working directory holding a folder
// named PELK (any case), else the working directory itself.
Settings ReadSettings();

// PELK_CLOCK: the fixed time "YYYY-MM-DD HH:MM:SS" the clock shows; "" for the host's time.
std::string ReadFixedClock();

// The host folder of the running program (where the package's own commands stand beside it).
std::string RunningProgramFolder();

}  // namespace pc

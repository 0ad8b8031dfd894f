/*
 * Puts together the parts of the PC from a copy of the settings and, at the end of a run, writes
 * the picture and the text dump they ask for.
 */
#include "pc/machine.h"

#include <fstream>

#include "pc/snapshot.h"

namespace pc {

// Members are built in the order the class declares them, so the backend exists before the
// keyboard and the speaker bind to it.
Machine::Machine(const Settings& settings_, ProgramScreen programScreen, std::string programName_,
                 std::unique_ptr<Backend> backend_)
    : settings(settings_),
      programName(std::move(programName_)),
      // The program frame (RunProgram) picks the backend the settings call for; without one
      // the machine is headless.
      backend(backend_ ? std::move(backend_) : MakeHeadlessBackend()),
      files(settings),
      commands(files, settings.programFolders),
      keyboard(*backend, screen),
      speaker(*backend, settings.soundLogPath),
      clock(settings.fixedClock),
      printer(MakePrinter(settings.printer, settings.printerTimeLimit)) {
  if (programScreen == ProgramScreen::Text) screen.SetMode(ScreenMode::Text80x25);
  if (settings.keyScript) keyboard.UseScript(*settings.keyScript);
  commands.SetBeforeProgramStarts([this] { keyboard.PresentScreen(); });
}

Machine::~Machine() = default;

void Machine::WriteEndOfRunFiles() {
  if (!settings.snapshotPath.empty()) WritePng(screen, screen.VisualPage(), settings.snapshotPath);
  if (!settings.textDumpPath.empty()) {
    std::ofstream dump(settings.textDumpPath, std::ios::binary | std::ios::trunc);
    dump << TextDump(screen);
    // A stream that failed to open or write stays failed, so this one test covers every step.
    if (!dump.flush()) throw DosError(ErrorCode::DeviceIoError, settings.textDumpPath);
  }
}

}  // namespace pc

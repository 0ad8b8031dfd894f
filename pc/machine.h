// The PC a program runs on: its drives and files, command interpreter, screen, keyboard,
// speaker, clock, printer and command line. Subsystems reach the machine only through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pc/backend.h"
#include "pc/clock.h"
#include "pc/command_interpreter.h"
#include "pc/error.h"
#include "pc/file_system.h"
#include "pc/files.h"
#include "pc/keyboard.h"
#include "pc/printer.h"
#include "pc/screen.h"
#include "pc/settings.h"
#include "pc/speaker.h"

namespace pc {

class Machine {
 public:
  // backend: null for a headless one (RunProgram attaches the one the settings call for).
  Machine(const Settings& settings, ProgramScreen programScreen = ProgramScreen::Graphics,
          std::string programName = "PELK", std::unique_ptr<Backend> backend = nullptr);
  ~Machine();

  Settings settings;
  std::string programName;
  std::string commandTail;  // the program's arguments joined with blanks
  Screen screen;
  std::unique_ptr<Backend> backend;
  FileSystem files;
  CommandInterpreter commands;
  Keyboard keyboard;
  Speaker speaker;
  Clock clock;
  Random random;
  std::unique_ptr<Printer> printer;

  // Writes PELK_SNAPSHOT and PELK_TEXTDUMP when they are set (called at every end).
  void WriteEndOfRunFiles();
};

}  // namespace pc

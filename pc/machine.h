// The PC a program runs on: its drives and files, command interpreter, screen, keyboard,
// speaker, clock, printer and command line. Subsystems reach the machine only through it.
#pragma once

#include <functional>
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
  // backend: null for the one the settings and the program screen call for.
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

// The arguments joined with blanks, as the DOS command tail.
std::string JoinCommandTail(int argc, char** argv);

// Runs a program's body on a machine made from the environment: catches ProgramEnd (its
// status), DosError (message naming the error on standard error, status 1) and any other
// exception (status 1); closes all files and writes the snapshot and text dump however the
// program ends. Returns the exit status for main().
int RunProgram(int argc, char** argv, std::string_view programName, ProgramScreen screen,
               const std::function<void(Machine&)>& body);

}  // namespace pc

// Puts the terminal back however the program ends: at a normal end and after an exception
// (the backend's destructor), at exit(), and on Ctrl-C, SIGTERM, SIGHUP, SIGQUIT, SIGABRT
// and the crash signals SIGSEGV, SIGBUS, SIGFPE and SIGILL (a handler restores the terminal,
// then lets the signal take its usual course).
#pragma once

#include <termios.h>

#include <string>

namespace pc {

// From now on a signal or exit() restores the terminal settings saved and writes leave (the
// sequences that end the full-screen mode) to standard output.
void ArmTerminalRestore(const termios& saved, const std::string& leave);
// The terminal has been restored the ordinary way: the handlers are taken back.
void DisarmTerminalRestore();

}  // namespace pc

// PELK_SNAPSHOT and PELK_TEXTDUMP when a signal ends the program (the ending signals of
// pc/ending_signals.h, crashes among them): the screen as last shown, written by the signal
// handler. The handler may neither allocate nor read a screen the program may be changing,
// so every showing of the screen keeps a copy aside (pixels and text dump), and the handler
// encodes the PNG from that copy with write() alone.
#pragma once

#include "pc/screen.h"
#include "pc/settings.h"

namespace pc {

// Takes the paths of the settings (nothing to do when both are empty) and the screen as it
// stands, and installs the handler's step.
void ArmSignalEndFiles(const Settings& settings, const Screen& screen);
// The screen has been shown: keep its copy for the handler.
void KeepShownScreen(const Screen& screen);
// The program ends the ordinary way, which writes the files itself.
void DisarmSignalEndFiles();

// The PNG of the kept copy, written to fd as the handler writes it; false on a failed write.
bool WriteKeptPng(int fd);

}  // namespace pc

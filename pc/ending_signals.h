// The signals that end a program by default, crashes among them, and the steps that run when
// one arrives: the terminal's restore, the end-of-run files. Each step must be
// async-signal-safe; they run newest first, then the signal ends the program as it would
// have without them (a crash takes the course it had before: the default, or a sanitizer's
// report). A signal the program was started to ignore (nohup) stays ignored.
#pragma once

#include <signal.h>

namespace pc {

inline constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                         SIGSEGV, SIGBUS, SIGFPE, SIGILL};

using SignalEndStep = void (*)();

// The first step installs the handlers; adding a step already there does nothing.
void AddSignalEndStep(SignalEndStep step);
// Removing the last step puts the signals back as they were before the first.
void RemoveSignalEndStep(SignalEndStep step);

}  // namespace pc

#include "pc/backends/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pc {

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;
// The signals that end a program by default, a crash among them.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                            SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

// What the handlers need, set up before they are installed: nothing here is built or
// freed while a signal may come.
termios gSaved;
char gLeave[256];
std::size_t gLeaveLength = 0;
volatile sig_atomic_t gArmed = 0;
struct sigaction gPrevious[kSignalCount];

// Async-signal-safe: only write() and tcsetattr().
void RestoreTerminal() {
  if (!gArmed) return;
  gArmed = 0;
  std::size_t done = 0;
  while (done < gLeaveLength) {
    ssize_t n = write(kOutput, gLeave + done, gLeaveLength - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  tcsetattr(kInput, TCSANOW, &gSaved);
}

void OnSignal(int signal) {
  RestoreTerminal();
  // The handler was reset on entry (SA_RESETHAND): the signal now ends the program as usual
  // (a crash re-raised from here ends it as the crash would have).
  raise(signal);
}

void OnExit() { RestoreTerminal(); }

}  // namespace

void ArmTerminalRestore(const termios& saved, const std::string& leave) {
  static bool exitHookSet = false;
  if (!exitHookSet) {
    std::atexit(OnExit);
    exitHookSet = true;
  }
  gSaved = saved;
  gLeaveLength = std::min(leave.size(), sizeof gLeave);
  std::memcpy(gLeave, leave.data(), gLeaveLength);
  gArmed = 1;
  struct sigaction action{};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    sigaction(kSignals[i], &action, &gPrevious[i]);
    // A signal the program was started to ignore (nohup) stays ignored.
    if (gPrevious[i].sa_handler == SIG_IGN) sigaction(kSignals[i], &gPrevious[i], nullptr);
  }
}

void DisarmTerminalRestore() {
  gArmed = 0;
  for (std::size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
}

}  // namespace pc

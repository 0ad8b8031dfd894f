#include "pc/backends/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pc/ending_signals.h"
#include "pc/host_process.h"

namespace pc {

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;

// What the handlers need, set up before they are installed: nothing here is built or
// freed while a signal may come.
termios gSaved;
char gLeave[256];
std::size_t gLeaveLength = 0;
volatile sig_atomic_t gArmed = 0;

// Async-signal-safe: only write() and tcsetattr().
void RestoreTerminal() {
  if (!gArmed) return;
  gArmed = 0;
  WriteWhole(kOutput, {gLeave, gLeaveLength});
  tcsetattr(kInput, TCSANOW, &gSaved);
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
  AddSignalEndStep(RestoreTerminal);
}

void DisarmTerminalRestore() {
  gArmed = 0;
  RemoveSignalEndStep(RestoreTerminal);
}

}  // namespace pc

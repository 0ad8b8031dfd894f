#include "pc/ending_signals.h"

#include <atomic>
#include <cstddef>

namespace pc {

namespace {

constexpr std::size_t kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];
constexpr int kMostSteps = 4;

// Set up before the handlers are installed; a handler only reads them.
std::atomic<SignalEndStep> gSteps[kMostSteps];
std::atomic<int> gStepCount{0};
struct sigaction gPrevious[kSignalCount];

void OnEndingSignal(int signal) {
  for (int i = gStepCount.load() - 1; i >= 0; --i)
    if (SignalEndStep step = gSteps[i].load()) step();
  // The handler was reset on entry (SA_RESETHAND): the signal now ends the program as usual
  // (a crash re-raised from here ends it as the crash would have).
  raise(signal);
}

void InstallHandlers() {
  struct sigaction action{};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    sigaction(kEndingSignals[i], &action, &gPrevious[i]);
    if (gPrevious[i].sa_handler == SIG_IGN) sigaction(kEndingSignals[i], &gPrevious[i], nullptr);
  }
}

void RestoreHandlers() {
  for (std::size_t i = 0; i < kSignalCount; ++i) sigaction(kEndingSignals[i], &gPrevious[i], nullptr);
}

}  // namespace

void AddSignalEndStep(SignalEndStep step) {
  const int count = gStepCount.load();
  for (int i = 0; i < count; ++i)
    if (gSteps[i].load() == step) return;
  if (count == kMostSteps) return;
  gSteps[count].store(step);
  gStepCount.store(count + 1);
  if (count == 0) InstallHandlers();
}

void RemoveSignalEndStep(SignalEndStep step) {
  const int count = gStepCount.load();
  for (int i = 0; i < count; ++i) {
    if (gSteps[i].load() != step) continue;
    // Until the handlers go, a signal sees either the list before or after the removal.
    for (int j = i; j + 1 < count; ++j) gSteps[j].store(gSteps[j + 1].load());
    gStepCount.store(count - 1);
    gSteps[count - 1].store(nullptr);
    if (count == 1) RestoreHandlers();
    return;
  }
}

}  // namespace pc

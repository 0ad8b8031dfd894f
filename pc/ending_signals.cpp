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

bool IsCrash(int signal) {
  return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
}

void OnEndingSignal(int signal, siginfo_t* info, void*) {
  for (int i = gStepCount.load() - 1; i >= 0; --i)
    if (SignalEndStep step = gSteps[i].load()) step();
  // The handler was reset on entry (SA_RESETHAND): the signal now ends the program as usual.
  // A crash gets back the course it had before (the default, or a sanitizer's report), and
  // a real fault is left to happen again on return, where that course sees where it was.
  if (IsCrash(signal)) {
    for (std::size_t i = 0; i < kSignalCount; ++i)
      if (kEndingSignals[i] == signal) sigaction(signal, &gPrevious[i], nullptr);
    if (info != nullptr && info->si_code > 0) return;
  }
  raise(signal);
}

void InstallHandlers() {
  struct sigaction action{};
  action.sa_sigaction = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER;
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

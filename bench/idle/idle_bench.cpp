// Idle CPU of a program that waits for a key, in each interactive backend: a child process
// polls the keyboard in a loop, as the programs do, for a few seconds, and reports the CPU
// time it used meanwhile (getrusage). Target: below 1% of a core. Each backend is measured
// twice: through the keyboard (its own sleep on an empty poll), and with a longer sleep on
// the backend's input per empty poll, to show what the length of that sleep costs.
//
//   pelk_idle_bench [seconds]
//
// The window runs on a private Xvfb server (or the DISPLAY set when Xvfb is missing); the
// terminal and its line mode run on a pseudo-terminal.
#include <pty.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "pc/backends/line_backend.h"
#include "pc/backends/terminal_backend.h"
#include "pc/backends/tests/virtual_display.h"
#include "pc/backends/window_backend.h"
#include "pc/keyboard.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::unique_ptr<pc::Backend> MakeOne(const std::string& kind, pc::Screen& screen) {
  if (kind == "window") return std::make_unique<pc::WindowBackend>("IDLE", screen);
  if (kind == "window-blink") {
    screen.SetMode(pc::ScreenMode::Text80x25);
    screen.SetColour(14 + 16, 4);
    screen.Print("blinking");
    return std::make_unique<pc::WindowBackend>("IDLE", screen);
  }
  screen.SetMode(pc::ScreenMode::Text80x25);
  screen.Print("waiting for a key");
  if (kind == "terminal") return std::make_unique<pc::TerminalBackend>("IDLE", screen);
  return std::make_unique<pc::LineBackend>(screen);
}

// The sleep per empty poll of the second measurement.
constexpr int kLongerSleepMs = 50;

// The child: waits for a key in a polling loop and writes the CPU share it used. sleepMs 0
// polls through the keyboard; otherwise every empty poll sleeps that long on the backend.
int Wait(const std::string& kind, double seconds, int sleepMs, const std::string& resultPath) {
  pc::Screen screen;
  screen.FilledBox(100, 100, 300, 200, 4);
  auto backend = MakeOne(kind, screen);
  pc::Keyboard keyboard(*backend, screen);
  keyboard.Poll();  // the first showing of the screen is not idle time
  const double before = CpuSeconds();
  const auto start = Clock::now();
  long polls = 0;
  while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
    if (sleepMs == 0) {
      keyboard.Poll();
    } else if (backend->PollKey().empty()) {
      backend->WaitForInput(sleepMs);
    }
    ++polls;
  }
  const double used = CpuSeconds() - before;
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  backend.reset();
  std::ofstream(resultPath) << used << " " << elapsed << " " << polls << "\n";
  return 0;
}

// Runs the child for one backend and prints its line of the table.
void Measure(const char* self, const std::string& kind, double seconds, int sleepMs,
             bool onTerminal) {
  const std::string result = "/tmp/pelk_idle_bench." + std::to_string(getpid()) + "." + kind;
  const std::string secondsText = std::to_string(seconds);
  const std::string sleepText = std::to_string(sleepMs);
  int master = -1;
  pid_t child = onTerminal ? forkpty(&master, nullptr, nullptr, nullptr) : fork();
  if (child == 0) {
    if (onTerminal) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
    }
    execl(self, self, "--wait", kind.c_str(), secondsText.c_str(), sleepText.c_str(),
          result.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (onTerminal) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(master, TIOCSWINSZ, &size);
  }
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (master >= 0) {  // drain the screen output so the child never blocks on it
      pollfd fd{master, POLLIN, 0};
      char buffer[4096];
      if (poll(&fd, 1, 100) > 0 && read(master, buffer, sizeof buffer) <= 0) usleep(10000);
    } else {
      usleep(100000);
    }
  }
  if (master >= 0) close(master);
  double used = 0, elapsed = 0;
  long polls = 0;
  std::ifstream in(result);
  if (!(in >> used >> elapsed >> polls)) {
    std::printf("%-13s failed (status %d)\n", kind.c_str(), status);
    return;
  }
  std::remove(result.c_str());
  const std::string how = sleepMs == 0 ? "keyboard" : std::to_string(sleepMs) + " ms";
  std::printf("%-13s %-9s %6.2f s waited  %6.3f s CPU  %5.2f%% of a core  %6ld polls\n",
              kind.c_str(), how.c_str(), elapsed, used, 100.0 * used / elapsed, polls);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::string(argv[1]) == "--wait")
    return Wait(argv[2], std::atof(argv[3]), std::atoi(argv[4]), argv[5]);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  std::printf("Idle CPU while waiting for a key (target below 1%% of a core)\n");
  const bool display = pc::testing::VirtualDisplay::Shared().Available();
  if (!display)
    std::printf("window        skipped: %s\n", pc::testing::VirtualDisplay::Shared().Reason().c_str());
  for (int sleepMs : {0, kLongerSleepMs}) {
    if (display) {
      Measure(argv[0], "window", seconds, sleepMs, false);
      Measure(argv[0], "window-blink", seconds, sleepMs, false);
    }
    Measure(argv[0], "terminal", seconds, sleepMs, true);
    Measure(argv[0], "line", seconds, sleepMs, true);
  }
  return 0;
}

/*
 * Shows the program's text as lines on standard output and takes keys from standard input. The
 * constructor registers the object as the screen's print listener and switches a terminal to
 * single keys; the destructor undoes both. Printed text may wait in the stdio buffer, so polling
 * or waiting for a key flushes it first, which keeps prompts visible.
 */
#include "pc/backends/line_backend.h"

#include <unistd.h>

#include <cstdio>

#include "pc/backends/terminal_colours.h"
#include "pc/backends/terminal_restore.h"
#include "pc/font.h"

namespace pc {

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;
constexpr const char* kResetColours = "\x1b[0m";
constexpr char kBell = '\a';

}  // namespace

std::string PrintedLine(std::string_view cp437, int foreground, int background, bool newline,
                        bool colour) {
  std::string out;
  if (!cp437.empty()) {
    if (colour) out += SgrOf(foreground, background);
    out += Cp437ToUtf8(cp437);
    // Resets before the newline, so the background colour does not run into the next row.
    if (colour) out += kResetColours;
  }
  if (newline) out += '\n';
  return out;
}

LineBackend::LineBackend(Screen& screen) : screen_(screen), terminalOutput_(isatty(kOutput) == 1) {
  // The program takes single keys: the terminal neither echoes them nor holds them for a
  // whole line. Ctrl-C still interrupts (the settings are put back first).
  if (isatty(kInput) == 1 && tcgetattr(kInput, &saved_) == 0) {
    termios keys = saved_;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    // Armed before the settings change, so an interrupt in between already finds the saved ones.
    ArmTerminalRestore(saved_, "");
    terminalInput_ = tcsetattr(kInput, TCSANOW, &keys) == 0;
    if (!terminalInput_) DisarmTerminalRestore();
  }
  screen_.SetPrintListener(this);
}

LineBackend::~LineBackend() {
  screen_.SetPrintListener(nullptr);
  std::fflush(stdout);
  if (terminalInput_) {
    tcsetattr(kInput, TCSANOW, &saved_);
    DisarmTerminalRestore();
  }
}

void LineBackend::OnPrint(std::string_view cp437, int foreground, int background, bool newline) {
  std::string out = PrintedLine(cp437, foreground, background, newline, terminalOutput_);
  std::fwrite(out.data(), 1, out.size(), stdout);
}

std::string LineBackend::PollKey() {
  std::fflush(stdout);
  input_.Read(0);
  return input_.Take();
}

void LineBackend::WaitForInput(int milliseconds) {
  std::fflush(stdout);
  // A key already read must not be held back by a wait.
  if (!input_.HasKey()) input_.Read(milliseconds);
}

void LineBackend::Beep() {
  if (!terminalOutput_) return;  // a bell only on a terminal, not into a file
  std::fputc(kBell, stdout);
  std::fflush(stdout);
}

void LineBackend::Tone(double, double) { Beep(); }

}  // namespace pc

#include "pc/backends/line_backend.h"

#include <unistd.h>

#include <cstdio>

#include "pc/backends/terminal_colours.h"
#include "pc/font.h"

namespace pc {

namespace {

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
    if (colour) out += kResetColours;
  }
  if (newline) out += '\n';
  return out;
}

LineBackend::LineBackend(Screen& screen) : screen_(screen), terminalOutput_(isatty(kOutput) == 1) {
  screen_.SetPrintListener(this);
}

LineBackend::~LineBackend() {
  screen_.SetPrintListener(nullptr);
  std::fflush(stdout);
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
  if (!input_.HasKey()) input_.Read(milliseconds);
}

void LineBackend::Beep() {
  if (!terminalOutput_) return;  // a bell only on a terminal, not into a file
  std::fputc(kBell, stdout);
  std::fflush(stdout);
}

void LineBackend::Tone(double, double) { Beep(); }

}  // namespace pc

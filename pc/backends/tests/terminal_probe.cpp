// A small program on the backends for the pseudo-terminal and backend choice tests.
// "screen" (the default) shows a few cells in colour and writes the code of every key on a
// row of its own: Esc ends it, "t" fails with an error, "b" beeps, "c" crashes. "line" writes a short
// coloured report in the line mode and waits for RETURN. "quiet" ends at once; "usage"
// writes a line on its screen and ends with status 1 without showing it. "beep" says on
// standard output whether sound was started before its one beep.
#include <SDL.h>
#include <sys/mman.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "pc/run_program.h"

namespace {

std::string Describe(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') return "0," + std::to_string(static_cast<unsigned char>(key[1]));
  return std::to_string(static_cast<unsigned char>(key[0]));
}

// A real fault: a write to a page that allows no access.
void Crash() {
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page != MAP_FAILED) *static_cast<volatile char*>(page) = 1;
}

void ShowKeys(pc::Machine& m) {
  pc::Screen& s = m.screen;
  s.SetColour(14, 4);
  s.Locate(1, 1);
  s.Print("HELLO \xDA\xC4\xBF");
  s.SetColour(31, 1);
  s.Locate(2, 1);
  s.Print("BLINK");
  for (int n = 1;; ++n) {
    std::string key = m.keyboard.WaitKey();
    if (key == "\x1b") return;
    if (key == "t") throw std::runtime_error("probe failure");
    if (key == "b") m.speaker.Beep();
    if (key == "c") Crash();
    s.SetColour(15, 0);
    s.Locate(3 + (n - 1) % 20, 1);
    s.Print("KEY " + std::to_string(n) + ": " + Describe(key));
  }
}

void WriteReport(pc::Machine& m) {
  pc::Screen& s = m.screen;
  s.ClearScreen();
  s.SetColour(15, 0);
  s.Print("\xDA\xC4\xBF", true);
  s.SetColour(4, 0);
  s.Print("*** Bad", true);
  s.SetColour(7, 0);
  s.Print("press RETURN", true);
  while (m.keyboard.WaitKey() != "\r") {
  }
}

void EndWithUsage(pc::Machine& m) {
  m.screen.Locate(3, 1);
  m.screen.Print("Options : PROBE <WildCard>");
  throw pc::ProgramEnd(1);
}

void BeepOnce(pc::Machine& m) {
  std::printf("sound before the beep: %s\n", SDL_WasInit(SDL_INIT_AUDIO) ? "yes" : "no");
  std::fflush(stdout);
  m.speaker.Beep();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "screen";
  if (mode == "line") return pc::RunProgram(argc, argv, "SETSCAN", pc::ProgramScreen::Text, WriteReport);
  if (mode == "quiet") return pc::RunProgram(argc, argv, "PROBE", pc::ProgramScreen::Text, [](pc::Machine&) {});
  if (mode == "usage") return pc::RunProgram(argc, argv, "PROBE", pc::ProgramScreen::Text, EndWithUsage);
  if (mode == "beep") return pc::RunProgram(argc, argv, "PROBE", pc::ProgramScreen::Graphics, BeepOnce);
  return pc::RunProgram(argc, argv, "PROBE", pc::ProgramScreen::Text, ShowKeys);
}

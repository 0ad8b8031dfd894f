// A small program on the terminal backend for the pseudo-terminal tests. "screen" (the
// default) shows a few cells in colour and writes the code of every key on a row of its
// own: Esc ends it, "t" fails with an error, "b" beeps. "line" writes a short coloured report
// in the line mode and waits for RETURN.
#include <stdexcept>
#include <string>

#include "pc/run_program.h"

namespace {

std::string Describe(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') return "0," + std::to_string(static_cast<unsigned char>(key[1]));
  return std::to_string(static_cast<unsigned char>(key[0]));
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

}  // namespace

int main(int argc, char** argv) {
  bool line = argc > 1 && std::string(argv[1]) == "line";
  return pc::RunProgram(argc, argv, line ? "SETSCAN" : "PROBE", pc::ProgramScreen::Text,
                        line ? WriteReport : ShowKeys);
}

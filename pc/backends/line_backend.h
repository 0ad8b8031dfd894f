// The line mode of the terminal backend, for a program that writes plain lines: every text
// printed goes to standard output as it is written (colours as SGR sequences only when
// standard output is a terminal), and keys, such as its RETURN, come from standard input:
// from a terminal one key at a time, unechoed (the terminal settings put back however the
// program ends), else as the bytes arrive.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "pc/backend.h"
#include "pc/backends/terminal_input.h"
#include "pc/screen.h"

namespace pc {

// The bytes for standard output of one print: the text in UTF-8, with the colours around it
// when colour is true, then a line end when newline.
std::string PrintedLine(std::string_view cp437, int foreground, int background, bool newline,
                        bool colour);

class LineBackend final : public Backend, private Screen::PrintListener {
 public:
  explicit LineBackend(Screen& screen);
  LineBackend(const LineBackend&) = delete;
  LineBackend& operator=(const LineBackend&) = delete;
  ~LineBackend() override;

  std::string PollKey() override;
  void WaitForInput(int milliseconds) override;
  void Beep() override;
  void Tone(double hertz, double seconds) override;
  bool Closed() const override { return input_.Ended(); }
  bool HasKeyboard() const override { return true; }

 private:
  void OnPrint(std::string_view cp437, int foreground, int background, bool newline) override;
  Screen& screen_;
  bool terminalOutput_;  // standard output is a terminal: colours and bells
  bool terminalInput_ = false;  // standard input is a terminal, taken out of line mode
  termios saved_{};
  TerminalInput input_;
};

}  // namespace pc

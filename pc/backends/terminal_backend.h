// The terminal backend: the 80x25 text screen full-screen on the terminal's alternate screen
// (curses), code page 437 shown through Unicode, the 16 colours (8 and bold where the
// terminal has no more), blinking where the terminal can; keys from the terminal's bytes;
// the speaker as the terminal bell.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>

#include "pc/backend.h"
#include "pc/backends/terminal_input.h"

struct screen;  // curses

namespace pc {

class TerminalBackend final : public Backend {
 public:
  // Takes over the terminal on standard input and output. Throws ProgramEnd(1, why) when it
  // is smaller than 80x25 or curses cannot drive it.
  TerminalBackend(const std::string& programName, const Screen& screen);
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;
  ~TerminalBackend() override;

  void Present(const Screen& screen) override;
  std::string PollKey() override;
  void WaitForInput(int milliseconds) override;
  void Beep() override;
  void Tone(double hertz, double seconds) override;
  bool Closed() const override { return input_.Ended(); }
  bool HasKeyboard() const override { return true; }
  // A program that ends with a failure (status not 0) leaves a message on its screen, as it
  // would stay on a PC's: the terminal is given back and the rows of the page written to
  // standard output.
  void Finish(const Screen& screen, int status) override;

 private:
  void Restore();  // gives the terminal back (once)
  void FollowResize();
  void Draw();
  void SetUpColours();

  const Screen& screen_;
  std::string tooSmallMessage_;
  ::screen* curses_ = nullptr;
  termios saved_{};
  bool colours_ = false;
  bool sixteenColours_ = false;
  bool tooSmall_ = false;
  bool drawn_ = false;
  bool restored_ = false;
  std::uint64_t shownChange_ = 0;
  int shownPage_ = -1;
  TerminalInput input_;
};

// The rows and columns of the terminal on standard output; false when it is not one.
bool TerminalSize(int& rows, int& columns);

}  // namespace pc

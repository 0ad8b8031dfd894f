// A way of showing the screen and taking keys: headless, a window or a terminal.
#pragma once

#include <memory>
#include <string>

#include "pc/screen.h"
#include "pc/settings.h"

namespace pc {

// What the running program shows: graphics (PELKMAIN, PICTRANS, FACEWALL, CREDROLL), the
// text screen (PAGEVU, SETSCAN), or nothing (WIPEDATA).
enum class ProgramScreen { Graphics, Text, None };

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the visual page when it changed since the last call.
  virtual void Present(const Screen& screen) {}
  // One key as the programs poll it ("" none, one character, or NUL plus a code).
  virtual std::string PollKey() { return {}; }
  // Sleeps until input arrives or the time runs out; never spins.
  virtual void WaitForInput(int milliseconds) {}
  virtual void Beep() {}
  virtual void Tone(double hertz, double seconds) {}
  // True once the user closed the window: the program ends at its next key poll.
  virtual bool Closed() const { return false; }
  // False for the headless backend: a program without a key script has no keyboard.
  virtual bool HasKeyboard() const { return false; }
  // The program has ended with status (its files closed, the screen as it left it); called
  // once, before the backend goes. A backend that hides the screen at its end may leave the
  // last of it readable here.
  virtual void Finish(const Screen& screen, int status) {}
};

std::unique_ptr<Backend> MakeHeadlessBackend();

// The backend the settings and the program's screen call for (pc/backends/). When the
// program can be shown nowhere (no display, no terminal and no key script), a backend that
// throws ProgramEnd(1, what is needed) at its first use (Present, PollKey, WaitForInput,
// Beep, Tone): a program that ends before it shows anything ends silently.
std::unique_ptr<Backend> MakeBackend(const Settings& settings, ProgramScreen screen,
                                     const std::string& programName, Screen& display);

}  // namespace pc

// The PC keyboard as the programs poll it. A key is "" (none), one character, or NUL
// followed by the code of an extended key.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "pc/backend.h"
#include "pc/key_script.h"
#include "pc/screen.h"

namespace pc {

// Codes of the extended keys (the second character).
namespace key {
constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
              kF9 = 67, kF10 = 68;
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
              kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
constexpr char kEnter = 13, kEsc = 27, kBackspace = 8, kTab = 9;
std::string Extended(int code);  // "\0" + code
}  // namespace key

class Clock;

class Keyboard {
 public:
  Keyboard(Backend& backend, Screen& screen);
  // Takes keys from a script from now on (whatever the display).
  void UseScript(std::string_view script);
  bool Scripted() const { return scripted_; }

  // INKEY$: one key or "". Shows the screen first. An empty poll of an interactive
  // backend sleeps briefly on its input, so a polling loop does not spin a core. A used-up
  // script ends the program (ProgramEnd 3, "key script ended"); so does a closed window
  // (ProgramEnd 0) and a poll with no keyboard at all (ProgramEnd 1).
  std::string Poll();
  // The same poll without the sleep: for a check for a key between pieces of work.
  std::string PollWithoutWaiting();
  // Polls until a key comes.
  std::string WaitKey();
  // SLEEP seconds, ended early by a key press, then the keyboard buffer emptied. Under a
  // script nothing sleeps: a wait that finds no key ends at once, one that finds a key
  // takes it and ends.
  void WaitSecondsOrKey(int seconds);
  // Empties the keyboard buffer (takes nothing from a script).
  void FlushBuffer();
  // LINE INPUT: a typed line echoed at the cursor, ended by Enter; Backspace removes the
  // last character. Returns the line without the Enter.
  std::string ReadLine();
  // Hands the screen to the backend when it changed since it last did (every poll does it
  // first; so does the command interpreter before it starts a program).
  void PresentScreen();

 private:
  std::string PollKey(bool waitWhenEmpty);
  Backend& backend_;
  Screen& screen_;
  std::uint64_t presentedChanges_ = ~std::uint64_t{0};
  bool scripted_ = false;
  std::deque<ScriptStep> script_;
};

}  // namespace pc

// Keys read from standard input (a terminal in raw mode, or lines typed or piped in): waits
// on the descriptor without spinning and decodes what arrives.
#pragma once

#include <deque>
#include <string>

namespace pc {

class TerminalInput {
 public:
  // Waits up to milliseconds (0: not at all) for input and decodes what came. Returns early
  // when a signal (a resized terminal) interrupts the wait.
  void Read(int milliseconds);
  // The next key, or "" when none is waiting.
  std::string Take();
  bool HasKey() const { return !keys_.empty(); }
  // Input has ended (closed, hung up) or Ctrl-C came: the program is to end.
  bool Ended() const { return ended_; }

 private:
  bool ReadAvailable();  // false when nothing could be read
  void Decode(bool final);
  std::string pending_;
  std::deque<std::string> keys_;
  bool ended_ = false;
};

}  // namespace pc

#include "pc/backends/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "pc/backends/terminal_keys.h"

namespace pc {

namespace {

constexpr int kInput = 0;  // standard input
constexpr std::size_t kReadChunk = 256;

// True when input is waiting (or the descriptor hung up) within milliseconds.
bool InputWaiting(int milliseconds) {
  pollfd fd{kInput, POLLIN, 0};
  return poll(&fd, 1, milliseconds) > 0;
}

}  // namespace

bool TerminalInput::ReadAvailable() {
  char buffer[kReadChunk];
  ssize_t n = read(kInput, buffer, sizeof buffer);
  if (n > 0) {
    pending_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  if (n == 0 || (errno != EINTR && errno != EAGAIN)) ended_ = true;
  return false;
}

void TerminalInput::Decode(bool final) {
  std::vector<std::string> keys;
  pending_.erase(0, DecodeTerminalKeys(pending_, final, keys));
  for (auto& k : keys) {
    if (k.size() == 1 && k[0] == kTerminalInterrupt) {
      ended_ = true;
      continue;
    }
    keys_.push_back(std::move(k));
  }
}

void TerminalInput::Read(int milliseconds) {
  if (ended_ || !InputWaiting(milliseconds) || !ReadAvailable()) return;
  Decode(false);
  // An unfinished escape sequence: its rest follows at once, or it was the Esc key.
  while (!pending_.empty() && !ended_) {
    if (InputWaiting(kEscSequenceWaitMs) && ReadAvailable()) {
      Decode(false);
    } else {
      Decode(true);
    }
  }
}

std::string TerminalInput::Take() {
  if (keys_.empty()) return {};
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

}  // namespace pc

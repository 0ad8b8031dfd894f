#include "pc/keyboard.h"

#include <chrono>

#include "pc/error.h"

namespace pc {

namespace {

// How long an empty poll of an interactive backend sleeps on its input.
constexpr int kIdleWaitMilliseconds = 50;  // ends the moment input arrives
// Keys taken at most when emptying the buffer (a stuck key cannot hold the program).
constexpr int kMostFlushedKeys = 1000;
constexpr std::size_t kLongestLine = 255;

}  // namespace

std::string key::Extended(int code) {
  return std::string(1, '\0') + static_cast<char>(code);
}

Keyboard::Keyboard(Backend& backend, Screen& screen) : backend_(backend), screen_(screen) {}

void Keyboard::UseScript(std::string_view script) {
  script_ = ParseKeyScript(script);
  scripted_ = true;
}

void Keyboard::PresentScreen() {
  if (screen_.ChangeCount() == presentedChanges_) return;
  presentedChanges_ = screen_.ChangeCount();
  backend_.Present(screen_);
}

std::string Keyboard::Poll() { return PollKey(true); }

std::string Keyboard::PollWithoutWaiting() { return PollKey(false); }

std::string Keyboard::PollKey(bool waitWhenEmpty) {
  PresentScreen();
  if (backend_.Closed()) throw ProgramEnd(0);
  if (scripted_) {
    if (script_.empty()) throw ProgramEnd(3, "key script ended");
    ScriptStep& step = script_.front();
    if (step.idlePolls > 0) {
      if (--step.idlePolls == 0) script_.pop_front();
      return {};
    }
    std::string key = std::move(step.key);
    script_.pop_front();
    return key;
  }
  if (!backend_.HasKeyboard())
    throw ProgramEnd(1,
                     "no keyboard: set a key script (PELK_KEYS) or run on a display "
                     "(PELK_DISPLAY=window or terminal)");
  std::string key = backend_.PollKey();
  if (key.empty() && waitWhenEmpty) {
    backend_.WaitForInput(kIdleWaitMilliseconds);
    key = backend_.PollKey();
  }
  if (backend_.Closed()) throw ProgramEnd(0);
  return key;
}

std::string Keyboard::WaitKey() {
  for (;;) {
    std::string key = Poll();
    if (!key.empty()) return key;
  }
}

void Keyboard::WaitSecondsOrKey(int seconds) {
  if (scripted_) {
    Poll();  // a key, when the script has one next, ends the wait; nothing sleeps
    return;
  }
  // SLEEP without a positive time waits for a key only.
  using Clock = std::chrono::steady_clock;
  Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
  while (Poll().empty())
    if (seconds > 0 && Clock::now() >= deadline) break;
  FlushBuffer();
}

void Keyboard::FlushBuffer() {
  if (scripted_) return;  // a script has no typed-ahead keys
  for (int i = 0; i < kMostFlushedKeys && !backend_.PollKey().empty(); ++i) {
  }
}

std::string Keyboard::ReadLine() {
  std::string line;
  auto eraseLast = [&] {
    line.pop_back();
    int row = screen_.CursorRow(), column = screen_.CursorColumn() - 1;
    if (column < 1) {
      column = kTextColumns;
      row = row > 1 ? row - 1 : 1;
    }
    screen_.Locate(row, column);
    screen_.Print(" ");
    screen_.Locate(row, column);
  };
  for (;;) {
    std::string key = WaitKey();
    if (key.size() != 1) continue;  // extended keys do not edit the line
    char c = key[0];
    if (c == key::kEnter) return line;
    if (c == key::kBackspace) {
      if (!line.empty()) eraseLast();
    } else if (c == key::kEsc) {
      while (!line.empty()) eraseLast();
    } else if (static_cast<unsigned char>(c) >= ' ' && line.size() < kLongestLine) {
      line += c;
      screen_.Print(key);
    }
  }
}

}  // namespace pc

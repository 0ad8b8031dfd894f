#include "pc/speaker.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>

#include "pc/error.h"

namespace pc {

namespace {

// A number in its shortest exact form: 900, 0.1.
std::string Shortest(double value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

}  // namespace

Speaker::Speaker(Backend& backend, std::string logPath)
    : backend_(backend), logPath_(std::move(logPath)) {}

void Speaker::Beep() {
  Record("beep");
  backend_.Beep();
}

void Speaker::Tone(double hertz, double seconds) {
  if (!std::isfinite(hertz) || !std::isfinite(seconds) || hertz <= 0 || seconds < 0)
    throw DosError(ErrorCode::IllegalFunctionCall, "tone " + Shortest(hertz) + " " + Shortest(seconds));
  Record("tone " + Shortest(hertz) + " " + Shortest(seconds));
  backend_.Tone(hertz, seconds);
}

void Speaker::Record(const std::string& line) {
  log_.push_back(line);
  if (logPath_.empty()) return;
  std::ofstream log(logPath_, std::ios::app | std::ios::binary);
  log << line << '\n';
  if (!log.flush()) {
    // The sound log is an aid to checking a run; a missing one is said once, not fatal.
    std::cerr << "cannot write the sound log " << logPath_ << "\n";
    logPath_.clear();
  }
}

}  // namespace pc

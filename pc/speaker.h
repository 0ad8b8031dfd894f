// The PC speaker: a beep and tones. Each sound is also logged ("beep", "tone 900 0.1").
#pragma once

#include <string>
#include <vector>

#include "pc/backend.h"

namespace pc {

class Speaker {
 public:
  Speaker(Backend& backend, std::string logPath);
  void Beep();
  void Tone(double hertz, double seconds);
  const std::vector<std::string>& Log() const { return log_; }

 private:
  void Record(const std::string& line);
  Backend& backend_;
  std::string logPath_;
  std::vector<std::string> log_;
};

}  // namespace pc

// Date and time of day (fixed by PELK_CLOCK for repeatable runs), and the pseudo-random
// generator.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  // fixed: "YYYY-MM-DD HH:MM:SS", or empty for the real clock. Throws
  // std::invalid_argument for a text it cannot read.
  explicit Clock(const std::string& fixed = {});
  DateTime Now() const;
  std::string Date() const;                 // DATE$: "MM-DD-YYYY"
  std::string Time() const;                 // TIME$: "HH:MM:SS"
  double SecondsSinceMidnight() const;      // TIMER

 private:
  bool fixed_ = false;
  DateTime fixedTime_;
};

// RANDOMIZE / RND: a seeded generator of numbers in [0, 1).
class Random {
 public:
  void Seed(std::uint32_t seed);
  double Next();

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

}  // namespace pc

/*
 * Gives the date and time, either from one fixed moment parsed at construction or from the
 * system's local time read at each call, and generates pseudo-random numbers. Date and Time format
 * what Now returns, while SecondsSinceMidnight reads the system clock itself to keep the fraction
 * of a second. Random is separate: Seed sets its state and each Next advances it, so equal seeds
 * give equal sequences.
 */
#include "pc/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace pc {

namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, as it indexes the table; ParseFixed tests the month before it calls this.
int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime ParseFixed(const std::string& text) {
  DateTime t;
  char tail = 0;
  // The final %c matches only when something follows the seconds, which makes fields 7 and the
  // text invalid. The length of 19 also rejects unpadded fields such as "2024-1-5 7:00:00".
  int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day,
                           &t.hour, &t.minute, &t.second, &tail);
  bool valid = fields == 6 && text.size() == 19 && t.year >= 1980 && t.month >= 1 &&
               t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) &&
               t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 &&
               t.second < 60;
  if (!valid)
    throw std::invalid_argument("PELK_CLOCK must be \"YYYY-MM-DD HH:MM:SS\", not \"" + text + "\"");
  return t;
}

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

Clock::Clock(const std::string& fixed) {
  if (fixed.empty()) return;
  fixedTime_ = ParseFixed(fixed);
  fixed_ = true;
}

DateTime Clock::Now() const {
  if (fixed_) return fixedTime_;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour, local.tm_min, local.tm_sec};
}

std::string Clock::Date() const {
  DateTime t = Now();
  return TwoDigits(t.month) + "-" + TwoDigits(t.day) + "-" + std::to_string(t.year);
}

std::string Clock::Time() const {
  DateTime t = Now();
  return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

double Clock::SecondsSinceMidnight() const {
  // A fixed time does not advance between calls: 01:02:03 gives 3600 + 120 + 3 = 3723 each time.
  if (fixed_)
    return fixedTime_.hour * kSecondsPerHour + fixedTime_.minute * kSecondsPerMinute + fixedTime_.second;
  auto now = std::chrono::system_clock::now();
  std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  // to_time_t may round up instead of truncating, which would make the difference negative.
  if (fraction < 0) fraction = 0;
  return local.tm_hour * kSecondsPerHour + local.tm_min * kSecondsPerMinute + local.tm_sec + fraction;
}

void Random::Seed(std::uint32_t seed) {
  // splitmix64 spreads the seed over the state; the state is never zero.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // A zero state would stay zero through the shifts and XORs in Next, which would then return 0
  // forever.
  state_ = z ? z : 0x2545F4914F6CDD1Dull;
}

double Random::Next() {
  // xorshift64*; the top 53 bits make the fraction.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  // The product shapes only the output; the state keeps the unmultiplied value.
  std::uint64_t value = state_ * 0x2545F4914F6CDD1Dull;
  // The shift leaves at most 2^53 - 1, which a double holds exactly, so dividing by 2^53 never
  // reaches 1.
  return static_cast<double>(value >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace pc

#include "frame/ring_position.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "config/name_text.h"

namespace pelk {
namespace {

constexpr std::size_t kXTextLength = 3;  // characters of x read after the comma
// Fraction digits past this scale are read over but not added: they cannot change the value
// a double holds, and adding them would take the divisor to infinity (and the value to NaN).
constexpr double kFractionScaleLimit = 1e300;

std::string Prepared(std::string_view commandLine) {
  std::string text = UpperCaseLetters(commandLine);
  // On an all-blank line the search returns npos, and min turns that into erasing the whole text.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

}  // namespace

double ReadDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  auto isDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  skipBlanks();
  double sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  double digits = 0, divisor = 1;
  for (skipBlanks(); isDigit(); skipBlanks()) digits = digits * 10 + (text[i++] - '0');
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (skipBlanks(); isDigit(); skipBlanks(), ++i) {
      if (divisor >= kFractionScaleLimit) continue;
      digits = digits * 10 + (text[i] - '0');
      divisor *= 10;
    }
  }
  const double value = digits / divisor;
  return sign * value;
}

int RoundToInteger(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
  return static_cast<int>(std::clamp(rounded, double{std::numeric_limits<std::int16_t>::min()},
                                     double{std::numeric_limits<std::int16_t>::max()}));
}

std::optional<RingPositionState> ParseRingPosition(std::string_view commandLine) {
  const std::string text = Prepared(commandLine);
  const std::size_t comma = text.find(',');
  if (text.empty() || comma == std::string::npos) return std::nullopt;
  RingPositionState ring;
  ring.y = RoundToInteger(ReadDecimalNumber(std::string_view(text).substr(0, comma)));
  // "175,3200" gives x = 320, and "5," gives x = 0 because the text after the comma is empty.
  ring.x =
      RoundToInteger(ReadDecimalNumber(std::string_view(text).substr(comma + 1, kXTextLength)));
  return ring;
}

}  // namespace pelk

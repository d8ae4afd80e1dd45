#include "console/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pavis {
namespace {

// A magnitude as D x 10^e: `digits` has 1 to 7 digits, the last not 0.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Rounds the exact expansion to 16 significant digits first, then to 7 by
// the 8th of those digits alone; the digits past the 16th never take part.
Decimal toSevenDigits(float magnitude) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15e", static_cast<double>(magnitude));
  // buffer: d.ddddddddddddddde[+-]XX
  std::string sixteen;
  sixteen += buffer[0];
  sixteen.append(buffer + 2, 15);
  int power = std::atoi(buffer + 18);  // exponent of the leading digit

  std::string seven = sixteen.substr(0, 7);
  if (sixteen[7] >= '5') {
    int i = 6;
    while (i >= 0 && seven[i] == '9') seven[i--] = '0';
    if (i < 0) {
      seven = "1000000";
      ++power;
    } else {
      ++seven[i];
    }
  }
  seven.erase(seven.find_last_not_of('0') + 1);
  const int k = static_cast<int>(seven.size());
  return Decimal{seven, power + 1 - k};
}

std::string exponentForm(const Decimal& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += '.' + d.digits.substr(1);
  const int shown = d.exponent + static_cast<int>(d.digits.size()) - 1;
  const std::string magnitude = std::to_string(std::abs(shown));
  text += shown < 0 ? "E-" : "E+";
  if (magnitude.size() < 2) text += '0';
  return text + magnitude;
}

std::string plainForm(const Decimal& d) {
  const int k = static_cast<int>(d.digits.size());
  const int before = d.exponent + k;  // digits before the point
  if (before <= 0) return '.' + std::string(static_cast<std::size_t>(-before), '0') + d.digits;
  if (before >= k) return d.digits + std::string(static_cast<std::size_t>(before - k), '0');
  return d.digits.substr(0, static_cast<std::size_t>(before)) + '.' + d.digits.substr(static_cast<std::size_t>(before));
}

std::string digitsOf(float magnitude) {
  if (magnitude == 0.0f) return "0";
  const Decimal d = toSevenDigits(magnitude);
  const int k = static_cast<int>(d.digits.size());
  if (std::abs(d.exponent) > 7 || d.exponent + k > 7) return exponentForm(d);
  return plainForm(d);
}

}  // namespace

std::string formatNumber(float value) {
  const bool negative = value < 0.0f;  // negative zero prints with a blank
  return (negative ? "-" : " ") + digitsOf(std::fabs(value)) + " ";
}

}  // namespace pavis

// Fuzzes the field readers and the number format: any line reads without
// harm; a plain decimal reads as strtof reads it; hexadecimal and octal
// values read within 16 bits or fail with Overflow; and every number the
// console prints reads back as a number that prints the same.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/field_reader.h"
#include "console/number_format.h"

namespace {

using pavis::FieldFailure;
using pavis::formatNumber;
using pavis::readNumberField;

void check(bool holds) {
  if (!holds) std::abort();
}

// Whatever the line: no crash, and a number read is finite.
void anyLine(std::string_view line) {
  (void)pavis::readStringField(line);
  const auto number = readNumberField(line);
  if (number.ok()) check(std::isfinite(*number.value));
}

// Digits from the bytes, a point somewhere, an exponent from -45 to 45.
std::string plainDecimal(std::string_view bytes) {
  std::string text = (bytes[0] & 1) ? "-" : "";
  const std::size_t point = static_cast<unsigned char>(bytes[0]) % (bytes.size() + 1);
  for (std::size_t i = 1; i < bytes.size() && i < 40; ++i) {
    if (i == point) text += '.';
    text += static_cast<char>('0' + static_cast<unsigned char>(bytes[i]) % 10);
  }
  if (bytes.size() > 2 && (bytes[1] & 1))
    text += "E" + std::to_string(static_cast<int>(static_cast<unsigned char>(bytes[2]) % 91) - 45);
  return text;
}

void agreesWithStrtof(const std::string& text) {
  if (text.find_first_of("0123456789") == std::string::npos) return;
  const float expected = std::strtof(text.c_str(), nullptr);
  const auto read = readNumberField(text);
  if (std::isinf(expected)) {
    check(!read.ok() && read.failure == FieldFailure::Overflow);
    return;
  }
  check(read.ok());
  if (std::fabs(expected) < FLT_MIN)
    check(*read.value == 0.0f);
  else
    check(*read.value == expected);
}

// "&H" or "&O" and digits of that base from the bytes.
void sixteenBits(std::string_view bytes) {
  const bool hex = bytes[0] & 1;
  const char* digits = hex ? "0123456789ABCDEF" : "01234567";
  const unsigned base = hex ? 16 : 8;
  std::string text = hex ? "&H" : "&O";
  std::uint64_t value = 0;
  bool wide = false;
  for (std::size_t i = 1; i < bytes.size() && i < 30; ++i) {
    const unsigned digit = static_cast<unsigned char>(bytes[i]) % base;
    text += digits[digit];
    value = value * base + digit;
    wide = wide || value > 0xFFFF;
  }
  const auto read = readNumberField(text);
  if (wide) {
    check(!read.ok() && read.failure == FieldFailure::Overflow);
    return;
  }
  check(read.ok());
  check(*read.value == static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value))));
}

// Magnitudes printed above the largest single-precision value cannot be read
// back (they are an Overflow), and those printed below the smallest normal
// one read as 0: neither is a value the story ever prints, so the values
// here keep well inside.
void printedReadsBack(std::string_view bytes) {
  float value;
  std::memcpy(&value, bytes.data(), sizeof value);
  if (!std::isfinite(value) || std::fabs(value) < 1e-37f || std::fabs(value) > 1e38f) return;
  const std::string printed = formatNumber(value);
  const auto read = readNumberField(printed);
  check(read.ok());
  check(formatNumber(*read.value) == printed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  anyLine(bytes);
  if (size < 1) return 0;
  agreesWithStrtof(plainDecimal(bytes));
  sixteenBits(bytes);
  if (size >= sizeof(float)) printedReadsBack(bytes);
  return 0;
}

#include "console/field_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pavis {
namespace {

bool isFieldBlank(unsigned char b) { return b == ' ' || b == '\t' || b == '\n'; }
// Inside a number a carriage return is ignored as well.
bool isNumberBlank(unsigned char b) { return isFieldBlank(b) || b == '\r'; }
bool isDigit(unsigned char b) { return b >= '0' && b <= '9'; }

// Exponents are clamped here: far beyond what any 255-byte mantissa can
// bring back into the single-precision range, and safe from overflow.
constexpr long kExponentClamp = 1'000'000;
constexpr std::uint32_t kSixteenBits = 0xFFFF;

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  // The next byte, or -1 at the end (a typed line may hold any byte).
  int peek() const { return atEnd() ? -1 : static_cast<unsigned char>(text_[pos_]); }
  void advance() { ++pos_; }
  bool take(char c) {
    if (peek() != static_cast<unsigned char>(c)) return false;
    advance();
    return true;
  }
  bool takeEither(char upper) { return take(upper) || take(static_cast<char>(upper - 'A' + 'a')); }
  void skip(bool (*blank)(unsigned char)) {
    while (!atEnd() && blank(static_cast<unsigned char>(text_[pos_]))) advance();
  }
  // Skips blanks and says whether the line ends there.
  bool onlyBlanksLeft() {
    skip(isFieldBlank);
    return atEnd();
  }
  std::size_t position() const { return pos_; }
  void moveTo(std::size_t pos) { pos_ = pos; }
  std::string_view text() const { return text_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A decimal number as written: its significant digits with the power of ten
// that scales them, and what the type character checks need to know.
struct DecimalText {
  bool negative = false;
  std::string digits;  // leading zeros removed
  long scale = 0;      // value = digits x 10^scale
  bool pointOrExponent = false;
  int typeChar = -1;
};

void readExponent(Scanner& in, DecimalText& number) {
  in.skip(isNumberBlank);
  bool negative = false;
  if (in.take('-'))
    negative = true;
  else
    in.take('+');
  long exponent = 0;
  for (in.skip(isNumberBlank); isDigit(static_cast<unsigned char>(in.peek())); in.skip(isNumberBlank)) {
    exponent = std::min(kExponentClamp, exponent * 10 + (in.peek() - '0'));
    in.advance();
  }
  number.scale += negative ? -exponent : exponent;
}

DecimalText scanDecimal(Scanner& in) {
  DecimalText number;
  if (in.take('-'))
    number.negative = true;
  else
    in.take('+');
  bool point = false;
  for (in.skip(isNumberBlank);; in.skip(isNumberBlank)) {
    int c = in.peek();
    if (isDigit(static_cast<unsigned char>(c))) {
      if (point) --number.scale;
      if (!(number.digits.empty() && c == '0')) number.digits += static_cast<char>(c);
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    in.advance();
  }
  number.pointOrExponent = point;
  if (in.takeEither('E') || in.takeEither('D')) {
    number.pointOrExponent = true;
    readExponent(in, number);
  }
  in.skip(isNumberBlank);
  for (char type : {'!', '#', '%', '&'})
    if (in.take(type)) {
      number.typeChar = type;
      break;
    }
  return number;
}

// The exact value of a whole number written without point or exponent, or
// nothing when it needs more than 64 bits.
std::optional<std::int64_t> wholeValue(const DecimalText& number) {
  if (number.pointOrExponent || number.digits.size() > 18) return std::nullopt;
  std::int64_t v = 0;
  for (char d : number.digits) v = v * 10 + (d - '0');
  return number.negative ? -v : v;
}

bool fitsType(const DecimalText& number) {
  auto inRange = [&](std::int64_t low, std::int64_t high) {
    std::optional<std::int64_t> v = wholeValue(number);
    return v && *v >= low && *v <= high;
  };
  switch (number.typeChar) {
    case '%':
      return inRange(INT16_MIN, INT16_MAX);
    case '&':
      return inRange(INT32_MIN, INT32_MAX);
    default:
      return true;
  }
}

// Correctly rounded (to nearest, ties to even) by strtof, written without a
// decimal point so the C locale's separator never matters.
FieldResult<float> toSingle(const DecimalText& number) {
  if (number.digits.empty()) return FieldResult<float>::success(0.0f);
  std::string text = (number.negative ? "-" : "") + number.digits + "e" + std::to_string(number.scale);
  float value = std::strtof(text.c_str(), nullptr);
  if (std::isinf(value)) return FieldResult<float>::fail(FieldFailure::Overflow);
  if (std::fabs(value) < FLT_MIN) value = 0.0f;
  return FieldResult<float>::success(value);
}

FieldResult<float> readDecimal(Scanner& in) {
  DecimalText number = scanDecimal(in);
  if (!in.onlyBlanksLeft()) return FieldResult<float>::fail(FieldFailure::Unreadable);
  if (!fitsType(number)) return FieldResult<float>::fail(FieldFailure::TypeMismatch);
  return toSingle(number);
}

int digitValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

// After the "&": H for hexadecimal, O or nothing for octal.
FieldResult<float> readBased(Scanner& in) {
  unsigned base = in.takeEither('H') ? 16 : 8;
  if (base == 8) in.takeEither('O');
  std::uint32_t value = 0;
  bool wide = false;
  for (int d = digitValue(in.peek()); d < static_cast<int>(base); d = digitValue(in.peek())) {
    value = value * base + static_cast<unsigned>(d);
    if (value > kSixteenBits) {
      wide = true;
      value = kSixteenBits;
    }
    in.advance();
  }
  // A type character changes nothing here: the value is whole and 16 bits.
  for (char type : {'!', '#', '%', '&'})
    if (in.take(type)) break;
  if (!in.onlyBlanksLeft()) return FieldResult<float>::fail(FieldFailure::Unreadable);
  if (wide) return FieldResult<float>::fail(FieldFailure::Overflow);
  auto sixteen = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  return FieldResult<float>::success(static_cast<float>(sixteen));
}

}  // namespace

std::string_view failureMessage(FieldFailure failure) {
  switch (failure) {
    case FieldFailure::Overflow:
      return "Overflow";
    case FieldFailure::TypeMismatch:
      return "Type mismatch";
    case FieldFailure::Unreadable:
      break;
  }
  return {};
}

FieldResult<std::string> readStringField(std::string_view line) {
  using Result = FieldResult<std::string>;
  Scanner in(line);
  in.skip(isFieldBlank);
  std::string_view rest = line.substr(in.position());
  std::string field;
  if (in.take('"')) {
    std::size_t close = rest.find('"', 1);
    field = rest.substr(1, close == std::string_view::npos ? rest.npos : close - 1);
    in.moveTo(close == std::string_view::npos ? line.size() : in.position() + close);
  } else {
    std::size_t comma = rest.find(',');
    if (comma != std::string_view::npos) return Result::fail(FieldFailure::Unreadable);
    field = rest;
    field.erase(field.find_last_not_of(' ') + 1);
    in.moveTo(line.size());
  }
  if (!in.onlyBlanksLeft()) return Result::fail(FieldFailure::Unreadable);
  return Result::success(std::move(field));
}

FieldResult<float> readNumberField(std::string_view line) {
  Scanner in(line);
  in.skip(isFieldBlank);
  if (in.take('&')) return readBased(in);
  return readDecimal(in);
}

}  // namespace pavis

#pragma once
// Reading the one field of a typed line: a string or a number. Pure
// functions; the line read turns a failure into its "Redo from start".

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pavis {

// Why a field could not be read. Only the number read names a cause.
enum class FieldFailure { Unreadable, Overflow, TypeMismatch };

// The message printed above "Redo from start": empty for a plain failure.
std::string_view failureMessage(FieldFailure failure);

template <typename T>
struct FieldResult {
  std::optional<T> value;                           // set when the read succeeded
  FieldFailure failure = FieldFailure::Unreadable;  // meaningful only without a value

  static FieldResult success(T v) { return {std::move(v), FieldFailure::Unreadable}; }
  static FieldResult fail(FieldFailure why) { return {std::nullopt, why}; }
  bool ok() const { return value.has_value(); }
};

// A double-quoted field (to the next quote or the end, untrimmed), or the
// bytes up to the end with trailing spaces removed. Blanks around it are
// skipped; a comma outside quotes or anything after the field fails.
FieldResult<std::string> readStringField(std::string_view line);

// A decimal number (sign, point, E or D exponent, blanks inside ignored,
// optional type character ! # % &) or an &H / &O / & integer taken as signed
// 16 bits, rounded to the nearest single-precision value. No digits read as
// 0; magnitudes below the smallest normal become 0. Hexadecimal and octal
// values wider than 16 bits are an Overflow.
FieldResult<float> readNumberField(std::string_view line);

}  // namespace pavis

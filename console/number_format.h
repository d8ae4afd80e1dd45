#pragma once
// How the console prints a number: a sign character ("-" or a blank), at most
// seven significant digits in plain or exponent form, then one blank.

#include <string>

namespace pavis {

// " 1 ", "-20 ", " .5 ", " 1.234568E+07 ". The value must be finite.
std::string formatNumber(float value);

}  // namespace pavis

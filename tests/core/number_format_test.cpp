#include "console/number_format.h"

#include <gtest/gtest.h>

namespace pavis {
namespace {

struct Case {
  float value;
  const char* text;
};

TEST(NumberFormat, FormatsEachKindOfValue) {
  const Case cases[] = {
      {1.0f, " 1 "},
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {-2.0f, "-2 "},
      {-20.0f, "-20 "},
      {100.0f, " 100 "},
      {7.5f, " 7.5 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {1234567.0f, " 1234567 "},
      {12345678.0f, " 1.234568E+07 "},
      {1e7f, " 1E+07 "},
      {123456.78f, " 123456.8 "},
      {0.1234567f, " .1234567 "},
      {1.234567e-2f, " 1.234567E-02 "},
      {1e-7f, " .0000001 "},
      {1.5e-7f, " 1.5E-07 "},
      {1e-8f, " 1E-08 "},
      // Seven nines round up and carry into an eighth digit.
      {9999999.5f, " 1E+07 "},
      {0.99999999f, " 1 "},
      {-9999999.0f, "-9999999 "},
      {3.4028235e38f, " 3.402823E+38 "},
      {1e-45f, " 1.401298E-45 "},
  };
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

// The digits come from the stored single-precision value, rounded by its 8th
// digit: 1.0000005 is stored as 1.000000476..., and 1e-19 as 9.9999996...E-20,
// whose seven nines carry into the exponent.
TEST(NumberFormat, RoundsTheStoredValueByItsEighthDigit) {
  const Case cases[] = {
      {1.0000005f, " 1 "},
      {1.0000015f, " 1.000002 "},
      {1e-19f, " 1E-19 "},
      {0.000123456f, " 1.23456E-04 "},
      {33554436.0f, " 3.355444E+07 "},
  };
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace pavis

#include "console/field_reader.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

namespace pavis {
namespace {

struct StringCase {
  std::string line;
  std::optional<std::string> field;  // nothing: the read fails
};

TEST(ReadStringField, GivesTheFieldOrFails) {
  const StringCase cases[] = {
      {"j", "j"},
      {" J ", "J"},
      {"\"J\"", "J"},
      {"J,K", std::nullopt},
      {"J,", std::nullopt},
      {"", ""},
      {" \t\n ", ""},
      {"\t J K  ", "J K"},
      {"J\t", "J\t"},      // only spaces are trimmed at the end
      {"\" J \"", " J "},  // quoted: nothing trimmed
      {"\"J,K\"", "J,K"},
      {"\"open to the end ", "open to the end "},
      {"\"J\"  ", "J"},
      {"\"J\"K", std::nullopt},
      {"\"J\",", std::nullopt},
      {"J\"K\"", "J\"K\""},  // a quote not at the start is an ordinary byte
      {"\x8E", "\x8E"},
  };
  for (const StringCase& c : cases) {
    FieldResult<std::string> r = readStringField(c.line);
    ASSERT_EQ(r.value, c.field) << "line [" << c.line << "]";
    if (!r.ok()) {
      EXPECT_EQ(failureMessage(r.failure), "") << c.line;
    }
  }
}

struct NumberCase {
  std::string line;
  std::optional<float> value;  // nothing: the read fails with `message`
  std::string message = {};
};

TEST(ReadNumberField, GivesTheNumberOrTheFailure) {
  const NumberCase cases[] = {
      {"3.0", 3.0f},
      {"+3", 3.0f},
      {" 3 ", 3.0f},
      {"3!", 3.0f},
      {"3#", 3.0f},
      {"-2.5", -2.5f},
      {".5", 0.5f},
      {"0.05", 0.05f},
      {"1 2", 12.0f},
      {"1\t2\n3\r4", 1234.0f},
      {"- 1 . 5 e 1", -15.0f},
      {"", 0.0f},
      {"   ", 0.0f},
      {"+", 0.0f},
      {".", 0.0f},
      {"1e3", 1000.0f},
      {"1E+3", 1000.0f},
      {"25d-1", 2.5f},
      {"25D-1", 2.5f},
      {"7e", 7.0f},  // exponent letter without digits: 0
      {"7e-", 7.0f},
      {"1e39", std::nullopt, "Overflow"},
      {"-1e39", std::nullopt, "Overflow"},
      {"3.4028235e38", FLT_MAX},
      {"1e-39", 0.0f},  // below the smallest normal
      {"1.1754944e-38", FLT_MIN},
      {"&HFFFF", -1.0f},
      {"&hff", 255.0f},
      {"&H7FFF", 32767.0f},
      {"&H8000", -32768.0f},
      {"&O17", 15.0f},
      {"&o17", 15.0f},
      {"&17", 15.0f},
      {"&177777", -1.0f},
      {"&H", 0.0f},
      {" &H10 ", 16.0f},
      {"&H10000", std::nullopt, "Overflow"},  // wider than 16 bits
      {"&200000", std::nullopt, "Overflow"},
      {"&H1 0", std::nullopt},  // no blanks inside
      {"&8", std::nullopt},
      {"&HFG", std::nullopt},
      {"32767%", 32767.0f},
      {"-32768%", -32768.0f},
      {"32768%", std::nullopt, "Type mismatch"},
      {"1.0%", std::nullopt, "Type mismatch"},
      {"1e2%", std::nullopt, "Type mismatch"},
      {"2147483647&", 2147483648.0f},
      {"-2147483648&", -2147483648.0f},
      {"2147483648&", std::nullopt, "Type mismatch"},
      {"1.5&", std::nullopt, "Type mismatch"},
      {"99999999999999999999%", std::nullopt, "Type mismatch"},
      {"5x", std::nullopt},
      {"5,6", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {"3!!", std::nullopt},
      {"--3", std::nullopt},
  };
  for (const NumberCase& c : cases) {
    FieldResult<float> r = readNumberField(c.line);
    ASSERT_EQ(r.value, c.value) << "line [" << c.line << "]";
    if (!r.ok()) {
      EXPECT_EQ(failureMessage(r.failure), c.message) << c.line;
    }
  }
}

// The decimal digits are rounded once, to the nearest single-precision
// value with ties to even, not through a double first.
TEST(ReadNumberField, RoundsTheDecimalTextOnceTiesToEven) {
  // 2^24 + 1 lies exactly halfway between two floats: the even one wins.
  EXPECT_EQ(readNumberField("16777217").value, 16777216.0f);
  EXPECT_EQ(readNumberField("16777219").value, 16777220.0f);
  // Just above the halfway point: rounds up, which a double-then-float
  // conversion of the truncated text would get wrong.
  EXPECT_EQ(readNumberField("16777217.000000000001").value, 16777218.0f);
  EXPECT_EQ(readNumberField("0.1").value, 0.1f);
  // Long digit strings and huge exponents stay exact and safe.
  std::string many(200, '9');
  EXPECT_EQ(readNumberField("." + many).value, 1.0f);
  EXPECT_EQ(readNumberField("1e99999999999999999999").failure, FieldFailure::Overflow);
  EXPECT_EQ(readNumberField("1e-99999999999999999999").value, 0.0f);
  EXPECT_EQ(readNumberField(many + "e-190").value, 1e10f);
}

}  // namespace
}  // namespace pavis

/*
 * Checks the mapping between code page 437 bytes and Unicode both ways: sample glyphs as UTF-8,
 * then a round trip for the bytes 1 to 255.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace pavis {
namespace {

TEST(Cp437, GlyphsInUtf8) {
  struct Case {
    std::uint8_t byte;
    const char* utf8;
  };
  for (const Case& c : {Case{0xE1, "ß"}, Case{0x84, "ä"}, Case{0x8E, "Ä"}, Case{1, "☺"}, Case{127, "⌂"}, Case{'A', "A"},
                        Case{0xDB, "█"}, Case{0, " "}}) {
    std::string out;
    cp437::appendUtf8(out, c.byte);
    // The byte is widened to int so that a failure prints its number, not a character.
    EXPECT_EQ(out, c.utf8) << int{c.byte};
  }
}

TEST(Cp437, EveryGlyphLeadsBackToItsByte) {
  for (int b = 1; b < 256; ++b) EXPECT_EQ(cp437::fromUnicode(cp437::toUnicode(static_cast<std::uint8_t>(b))), b) << b;
  // The blank is shared with byte 0; the printable byte wins.
  EXPECT_EQ(cp437::fromUnicode(U' '), 32);
  EXPECT_EQ(cp437::fromUnicode(U'€'), std::nullopt);
}

}  // namespace
}  // namespace pavis

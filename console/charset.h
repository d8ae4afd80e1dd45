#pragma once
// The character sets a terminal may read: the bytes that show a code page 437
// glyph in each, and the readable stand-in where a set has no such glyph.

#include <cstdint>
#include <string>

namespace pavis {

enum class Charset {
  Utf8,    // every glyph as itself
  Latin1,  // ISO 8859-1 (and -15): ASCII, and 0xA0-0xFF for the glyphs there
  Ascii,   // 7-bit only
};

// Appends the bytes that show code page 437 byte `b` in `charset`. Never a
// byte the terminal reads as a control: no C0, no DEL, no C1 (0x80-0x9F).
void appendGlyph(std::string& out, Charset charset, std::uint8_t b);

// The printable ASCII character that best stands for glyph `c`: the letter
// without its accent, + - | for box drawing, # for shades and blocks, and
// ? where nothing reads alike.
char asciiStandIn(char32_t c);

}  // namespace pavis

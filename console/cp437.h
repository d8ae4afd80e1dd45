#pragma once
// Code page 437: the byte-per-cell character set of the PC text screen, and
// its mapping to and from Unicode.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pavis::cp437 {

// The glyph that byte b shows, as a Unicode code point.
extern const std::array<char32_t, 256> kGlyphs;

inline char32_t toUnicode(std::uint8_t b) { return kGlyphs[b]; }
// Byte b shows an empty cell: the space, or byte 0 that shares its glyph.
inline bool showsBlank(std::uint8_t b) { return toUnicode(b) == U' '; }

// The byte whose glyph is `c`, if code page 437 has one. Where two bytes share
// a glyph (the blank) the printable one, 32, is chosen.
std::optional<std::uint8_t> fromUnicode(char32_t c);

// Appends the UTF-8 form of byte b's glyph to `out`.
void appendUtf8(std::string& out, std::uint8_t b);

}  // namespace pavis::cp437

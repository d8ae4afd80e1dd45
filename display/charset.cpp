/*
 * Turns code page 437 bytes into bytes a terminal can show. appendGlyph() leaves UTF-8 to cp437,
 * keeps glyphs that Latin-1 has, and sends the rest through asciiStandIn(), which tries ASCII, the
 * box and block ranges, then a sorted table. GlyphBytes runs appendGlyph() once for each of the
 * 256 bytes, so writing a cell later is only a copy.
 */
#include "display/charset.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "console/cp437.h"

namespace pavis {
namespace {

using StandIn = std::pair<char32_t, char>;

// Sorted by code point: the glyphs of code page 437 beyond ASCII that read
// as one ASCII character. Box drawing and blocks are ranges, below.
constexpr StandIn kStandIns[] = {
    {0x00A0, ' '}, {0x00A1, '!'}, {0x00A2, 'c'}, {0x00A3, 'L'}, {0x00A5, 'Y'}, {0x00A7, 'S'}, {0x00AA, 'a'},
    {0x00AB, '<'}, {0x00AC, '-'}, {0x00B0, 'o'}, {0x00B1, '+'}, {0x00B2, '2'}, {0x00B5, 'u'}, {0x00B6, 'P'},
    {0x00B7, '.'}, {0x00BA, 'o'}, {0x00BB, '>'}, {0x00BC, '/'}, {0x00BD, '/'}, {0x00BF, '?'}, {0x00C4, 'A'},
    {0x00C5, 'A'}, {0x00C6, 'A'}, {0x00C7, 'C'}, {0x00C9, 'E'}, {0x00D1, 'N'}, {0x00D6, 'O'}, {0x00DC, 'U'},
    {0x00DF, 'b'}, {0x00E0, 'a'}, {0x00E1, 'a'}, {0x00E2, 'a'}, {0x00E4, 'a'}, {0x00E5, 'a'}, {0x00E6, 'a'},
    {0x00E7, 'c'}, {0x00E8, 'e'}, {0x00E9, 'e'}, {0x00EA, 'e'}, {0x00EB, 'e'}, {0x00EC, 'i'}, {0x00ED, 'i'},
    {0x00EE, 'i'}, {0x00EF, 'i'}, {0x00F1, 'n'}, {0x00F2, 'o'}, {0x00F3, 'o'}, {0x00F4, 'o'}, {0x00F6, 'o'},
    {0x00F7, '/'}, {0x00F9, 'u'}, {0x00FA, 'u'}, {0x00FB, 'u'}, {0x00FC, 'u'}, {0x00FF, 'y'}, {0x0192, 'f'},
    {0x0393, 'G'}, {0x0398, 'O'}, {0x03A3, 'S'}, {0x03A6, 'F'}, {0x03A9, 'O'}, {0x03B1, 'a'}, {0x03B4, 'd'},
    {0x03B5, 'e'}, {0x03C0, 'p'}, {0x03C3, 's'}, {0x03C4, 't'}, {0x03C6, 'f'}, {0x2022, '*'}, {0x203C, '!'},
    {0x207F, 'n'}, {0x20A7, 'P'}, {0x2190, '<'}, {0x2191, '^'}, {0x2192, '>'}, {0x2193, 'v'}, {0x2194, '-'},
    {0x2195, '|'}, {0x21A8, '|'}, {0x2219, '.'}, {0x221A, 'v'}, {0x221E, '8'}, {0x221F, '+'}, {0x2229, 'n'},
    {0x2248, '~'}, {0x2261, '='}, {0x2264, '<'}, {0x2265, '>'}, {0x2302, '^'}, {0x2310, '-'}, {0x2320, '|'},
    {0x2321, '|'}, {0x25B2, '^'}, {0x25BA, '>'}, {0x25BC, 'v'}, {0x25C4, '<'}, {0x263A, 'o'}, {0x263B, 'o'},
    {0x2666, '*'},
};

// Box drawing: a straight line reads as - or |, every corner and crossing
// as +.
char boxStandIn(char32_t c) {
  if (c == 0x2500 || c == 0x2550) return '-';
  if (c == 0x2502 || c == 0x2551) return '|';
  return '+';
}

}  // namespace

char asciiStandIn(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  if (c >= 0x2500 && c <= 0x257F) return boxStandIn(c);
  // Stops at 0x25A0 so that the triangles from 0x25B2 on still reach the table.
  if (c >= 0x2580 && c <= 0x25A0) return '#';  // blocks, shades and the square
  // The search gives the first entry not below `c`, which may be a neighbour or the end, hence the
  // equality test: 0x00A4 lands on 0x00A5 and yields ?. The table must stay sorted for this.
  const auto* it = std::lower_bound(std::begin(kStandIns), std::end(kStandIns), StandIn{c, 0},
                                    [](const StandIn& a, const StandIn& b) { return a.first < b.first; });
  return it != std::end(kStandIns) && it->first == c ? it->second : '?';
}

GlyphBytes::GlyphBytes(Charset charset) {
  // The index is wider than a byte so that it can reach 256 and end the loop.
  for (std::size_t b = 0; b < entries_.size(); ++b) {
    std::string bytes;
    appendGlyph(bytes, charset, static_cast<std::uint8_t>(b));
    // copy() adds no terminator, so the size is kept beside the bytes; this relies on no glyph
    // exceeding kMost.
    bytes.copy(entries_[b].bytes, kMost);
    entries_[b].size = static_cast<std::uint8_t>(bytes.size());
  }
}

void appendGlyph(std::string& out, Charset charset, std::uint8_t b) {
  if (charset == Charset::Utf8) return cp437::appendUtf8(out, b);
  const char32_t c = cp437::toUnicode(b);
  // From 0xA0 up a Latin-1 byte equals its code point: byte 0x82 is U+00E9 and goes out as 0xE9,
  // while plain ASCII gets e.
  if (charset == Charset::Latin1 && c >= 0xA0 && c <= 0xFF)
    out += static_cast<char>(c);
  else
    out += asciiStandIn(c);
}

}  // namespace pavis

#pragma once
// The character sets a terminal may read: the bytes that show a code page 437
// glyph in each, and the readable stand-in where a set has no such glyph.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/charset_kind.h"

namespace pavis {

// Appends the bytes that show code page 437 byte `b` in `charset`. Never a
// byte the terminal reads as a control: no C0, no DEL, no C1 (0x80-0x9F).
void appendGlyph(std::string& out, Charset charset, std::uint8_t b);

// Every glyph's bytes in one character set, worked out once, for writing
// whole rows of cells without deciding each glyph anew.
class GlyphBytes {
 public:
  static constexpr std::size_t kMost = 3;  // UTF-8 of the basic multilingual plane
  // What put() may write at once, past the glyph's end too.
  static constexpr std::size_t kRoom = kMost + 1;

  explicit GlyphBytes(Charset charset);
  // Writes byte `b`'s glyph at `to`, which has room for kRoom bytes; the
  // glyph's end. The whole entry goes in one move.
  char* put(std::uint8_t b, char* to) const {
    const Entry& e = entries_[b];
    std::memcpy(to, &e, sizeof e);
    return to + e.size;
  }

 private:
  struct Entry {
    char bytes[kMost];
    std::uint8_t size;
  };
  static_assert(sizeof(Entry) == kRoom);
  std::array<Entry, 256> entries_{};
};

// The printable ASCII character that best stands for glyph `c`: the letter
// without its accent, + - | for box drawing, # for shades and blocks, and
// ? where nothing reads alike.
char asciiStandIn(char32_t c);

}  // namespace pavis

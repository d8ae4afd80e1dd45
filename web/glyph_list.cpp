// Prints the code points of the 256 code page 437 glyphs, one a line in the
// U+XXXX form, so the page's font can be cut down to exactly those.

#include <cstdio>

#include "console/cp437.h"

int main() {
  for (const char32_t glyph : pavis::cp437::kGlyphs) std::printf("U+%04X\n", static_cast<unsigned>(glyph));
}

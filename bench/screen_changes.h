#pragma once
// What changed on a terminal's screen, counted as a player sees it.

#include <cstddef>

#include "testkit/grid_terminal.h"

namespace bench {

// The UTF-8 bytes of the glyphs in the cells of `after` that look different
// from `before` (of a blank only its background shows). Rows 1-24 may have
// scrolled: of every way to line them up, the one with the fewest bytes
// counts, and rows scrolled in blank cost nothing.
std::size_t changedGlyphBytes(const pavis::testing::GridTerminal& before,
                              const pavis::testing::GridTerminal& after);

// A floor under the bytes of any program that makes the same change: the
// glyph bytes above, plus what no terminal can be sent in less: the
// unchanged cells between changed ones on a row (rewritten, or skipped with
// a move of at least 3 bytes), a byte for each further row changed, 4 bytes
// (CSI n m) for each change of colour from one changed glyph to the next,
// and the scroll. Of every way to line the rows up, the cheapest.
std::size_t leastBytes(const pavis::testing::GridTerminal& before, const pavis::testing::GridTerminal& after);

}  // namespace bench

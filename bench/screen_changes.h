#pragma once
// What changed on a terminal's screen, counted as a player sees it.

#include <cstddef>

#include "support/grid_terminal.h"

namespace bench {

// The UTF-8 bytes of the glyphs in the cells of `after` that look different
// from `before` (of a blank only its background shows). Rows 1-24 may have
// scrolled: of every way to line them up, the one with the fewest bytes
// counts, and rows scrolled in blank cost nothing.
std::size_t changedGlyphBytes(const pavis::testing::GridTerminal& before,
                              const pavis::testing::GridTerminal& after);

}  // namespace bench

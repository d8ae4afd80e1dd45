#pragma once
// Whether the in-memory terminal shows the console's screen model: every
// cell's glyph and colours (of a blank, its background), and no
// synchronized frame left open.

#include <string>

#include "console/screen.h"
#include "testkit/grid_terminal.h"

namespace pavis::testing {

// Empty when the terminal shows rows 1 to `rows` of `screen` cell for cell;
// else the first difference, in words.
std::string gridMismatch(const GridTerminal& term, const Screen& screen, int rows = kRows);

}  // namespace pavis::testing

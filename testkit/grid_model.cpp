#include "testkit/grid_model.h"

#include <sstream>

#include "console/cp437.h"

namespace pavis::testing {
namespace {

// PC colour number -> the SGR code a terminal must receive (ANSI order puts
// red at 1 and blue at 4; 8-15 are the bright colours 90-97).
constexpr int kForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
constexpr int kBackground[8] = {40, 44, 42, 46, 41, 45, 43, 47};

void describe(std::ostream& out, const GridCell& cell) {
  out << "glyph U+" << std::hex << static_cast<unsigned>(cell.glyph) << std::dec << " fg " << cell.foreground << " bg "
      << cell.background << " blink " << cell.blink;
}

}  // namespace

std::string gridMismatch(const GridTerminal& term, const Screen& screen, int rows) {
  if (term.rows() < rows || term.columns() < kColumns) return "the terminal is too small";
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      const Cell cell = screen.at(r, c);
      const GridCell want{cp437::toUnicode(cell.ch), kForeground[foregroundOf(cell.attr)],
                          kBackground[backgroundOf(cell.attr)], blinks(cell.attr)};
      const GridCell& got = term.at(r, c);
      // Of a blank only the background shows.
      const bool blank = want.glyph == U' ';
      if (blank ? got.glyph == U' ' && got.background == want.background : got == want) continue;
      std::ostringstream out;
      out << "row " << r << " column " << c << ": ";
      describe(out, got);
      out << ", want ";
      describe(out, want);
      return out.str();
    }
  if (term.synchronizing()) return "frame left open";
  return {};
}

}  // namespace pavis::testing

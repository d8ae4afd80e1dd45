#include "screen_changes.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

namespace bench {
namespace {

using pavis::testing::GridCell;
using pavis::testing::GridTerminal;

constexpr int kScrollRows = 24;
// The shortest cursor move (CSI C) and colour change (CSI n m).
constexpr std::size_t kShortestMove = 3;
constexpr std::size_t kShortestColour = 4;

bool isBlank(const GridCell& cell) { return cell.glyph == U' '; }

bool looksAlike(const GridCell& a, const GridCell& b) {
  if (isBlank(a) || isBlank(b)) return isBlank(a) && isBlank(b) && a.background == b.background;
  return a == b;
}

std::size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Whether cell `c` of row `r` of `after` looks as it did, with rows 1-24 of
// `before` moved up `shift` rows (the rows scrolled in are blank).
bool unchanged(const GridTerminal& before, const GridTerminal& after, int shift, int r, int c) {
  const int from = r <= kScrollRows ? r + shift : r;
  if (from <= kScrollRows || r > kScrollRows) return looksAlike(before.at(from, c), after.at(r, c));
  return isBlank(after.at(r, c));
}

std::size_t glyphBytesWithShift(const GridTerminal& before, const GridTerminal& after, int shift) {
  std::size_t bytes = 0;
  for (int r = 1; r <= after.rows(); ++r)
    for (int c = 1; c <= after.columns(); ++c)
      if (!unchanged(before, after, shift, r, c)) bytes += utf8Length(after.at(r, c).glyph);
  return bytes;
}

// The colours a change must set: of a blank only its background.
class Pen {
 public:
  // The bytes of a colour change, if `cell` needs one.
  std::size_t set(const GridCell& cell) {
    std::tuple<int, int, bool> look{cell.foreground, cell.background, cell.blink};
    if (isBlank(cell) && look_) look = {std::get<0>(*look_), cell.background, std::get<2>(*look_)};
    const bool change = look_ && *look_ != look;
    look_ = look;
    return change ? kShortestColour : 0;
  }

 private:
  std::optional<std::tuple<int, int, bool>> look_;
};

// One row: each changed glyph; and each stretch of other cells that must be
// crossed (between changed glyphs) or holds changed blanks, at the least of
// rewriting it and a move or an erase (CSI C, CSI X: 3 bytes at least).
std::size_t leastRowBytes(const GridTerminal& before, const GridTerminal& after, int shift, int r, Pen& pen) {
  std::size_t bytes = 0, stretch = 0, stretchToChange = 0;
  bool glyphBefore = false;
  for (int c = 1; c <= after.columns(); ++c) {
    const GridCell& cell = after.at(r, c);
    const bool changed = !unchanged(before, after, shift, r, c);
    if (changed && !isBlank(cell)) {
      if (glyphBefore || stretchToChange > 0) bytes += std::min(stretch, kShortestMove);
      bytes += pen.set(cell) + utf8Length(cell.glyph);
      glyphBefore = true;
      stretch = stretchToChange = 0;
      continue;
    }
    if (!changed && !glyphBefore && stretchToChange == 0) continue;  // before anything changed
    stretch += utf8Length(cell.glyph);
    if (changed) {
      bytes += pen.set(cell);
      stretchToChange = stretch;
    }
  }
  return bytes + std::min(stretchToChange, kShortestMove);
}

// The rows, a byte to reach each further row changed, and the scroll (a
// byte a row, or CSI n S).
std::size_t leastBytesWithShift(const GridTerminal& before, const GridTerminal& after, int shift) {
  std::size_t bytes = std::min(static_cast<std::size_t>(shift), kShortestMove);
  Pen pen;
  int rowsChanged = 0;
  for (int r = 1; r <= after.rows(); ++r) {
    const std::size_t row = leastRowBytes(before, after, shift, r, pen);
    bytes += row;
    if (row > 0) ++rowsChanged;
  }
  return bytes + static_cast<std::size_t>(std::max(rowsChanged - 1, 0));
}

std::size_t leastOverShifts(const GridTerminal& before, const GridTerminal& after,
                            const std::function<std::size_t(const GridTerminal&, const GridTerminal&, int)>& cost) {
  std::size_t best = cost(before, after, 0);
  for (int shift = 1; shift <= kScrollRows; ++shift) best = std::min(best, cost(before, after, shift));
  return best;
}

}  // namespace

std::size_t changedGlyphBytes(const GridTerminal& before, const GridTerminal& after) {
  return leastOverShifts(before, after, glyphBytesWithShift);
}

std::size_t leastBytes(const GridTerminal& before, const GridTerminal& after) {
  return leastOverShifts(before, after, leastBytesWithShift);
}

}  // namespace bench

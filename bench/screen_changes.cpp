#include "screen_changes.h"

#include <algorithm>

namespace bench {
namespace {

using pavis::testing::GridCell;
using pavis::testing::GridTerminal;

constexpr int kScrollRows = 24;

bool isBlank(const GridCell& cell) { return cell.glyph == U' '; }

bool looksAlike(const GridCell& a, const GridCell& b) {
  if (isBlank(a) || isBlank(b)) return isBlank(a) && isBlank(b) && a.background == b.background;
  return a == b;
}

std::size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// `after` against `before` with rows 1-24 of `before` moved up `shift` rows.
std::size_t bytesWithShift(const GridTerminal& before, const GridTerminal& after, int shift) {
  std::size_t bytes = 0;
  for (int r = 1; r <= after.rows(); ++r) {
    const int from = r <= kScrollRows ? r + shift : r;
    for (int c = 1; c <= after.columns(); ++c) {
      const GridCell& now = after.at(r, c);
      const bool same = from <= kScrollRows || r > kScrollRows ? looksAlike(before.at(from, c), now)
                                                              : isBlank(now);
      if (!same) bytes += utf8Length(now.glyph);
    }
  }
  return bytes;
}

}  // namespace

std::size_t changedGlyphBytes(const GridTerminal& before, const GridTerminal& after) {
  std::size_t best = bytesWithShift(before, after, 0);
  for (int shift = 1; shift <= kScrollRows; ++shift)
    best = std::min(best, bytesWithShift(before, after, shift));
  return best;
}

}  // namespace bench

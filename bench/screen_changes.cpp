#include "screen_changes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace bench {
namespace {

using pavis::testing::GridCell;
using pavis::testing::GridTerminal;

constexpr int kScrollRows = 24;
constexpr int kColumns = 80;
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max() / 4;
// The shortest sequences: ECH, EL, ICH, DCH, IL, DL, CSI n C are 3 bytes,
// a colour change 4.
constexpr std::size_t kOperation = 3;
constexpr std::size_t kColour = 4;

bool isBlank(const GridCell& cell) { return cell.glyph == U' '; }

bool looksAlike(const GridCell& a, const GridCell& b) {
  if (isBlank(a) || isBlank(b)) return isBlank(a) && isBlank(b) && a.background == b.background;
  return a == b;
}

bool sameColours(const GridCell& a, const GridCell& b) {
  return a.foreground == b.foreground && a.background == b.background && a.blink == b.blink;
}

std::size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// The least move right to `column` from further left: HT to a tab stop,
// HT BS to the column before one, else CSI n C.
std::size_t reachCost(int column) {
  if ((column - 1) % 8 == 0) return 1;
  if (column % 8 == 0) return 2;
  return kOperation;
}

void lower(std::size_t& cost, std::size_t candidate) { cost = std::min(cost, candidate); }

// How each cell of a row came to be, left to right: kept from the row
// before, with nothing written yet on the row (Kept0) or after a write
// (Kept); written; blanked by an erase.
enum Mode { Kept0, Kept, Written, Blanked, kModes };
constexpr int kOffsets = 2 * kColumns - 1;  // where a kept cell came from: column - offset
using RowCosts = std::array<std::array<std::size_t, kOffsets>, kModes>;

// The floor of one row: `after` made from `before` (the row the scrolls
// and shifts leave there), or from a blank row when `before` is null.
std::size_t rowFloor(const GridCell* before, const GridCell* after) {
  RowCosts now, next;
  for (auto& mode : now) mode.fill(kNever);
  now[Kept0][kColumns - 1] = 0;
  for (int j = 1; j <= kColumns; ++j) {
    const GridCell& cell = after[j - 1];
    std::array<std::size_t, kModes> best{};
    for (int m = 0; m < kModes; ++m) best[m] = *std::min_element(now[m].begin(), now[m].end());
    // Kept cells keep their order: from a kept cell the text moves only left
    // (DCH); it moves right only past cells written or blanked, and how many
    // is left unchecked.
    std::array<std::array<std::size_t, kOffsets + 1>, 2> further;  // over the offsets above
    for (int m : {Kept0, Kept}) {
      further[m][kOffsets] = kNever;
      for (int o = kOffsets - 1; o >= 0; --o) further[m][o] = std::min(further[m][o + 1], now[m][o]);
    }
    const std::size_t glyph = utf8Length(cell.glyph);
    const bool colourChange =
        j > 1 && !isBlank(cell) && !isBlank(after[j - 2]) && !sameColours(cell, after[j - 2]);
    for (auto& mode : next) mode.fill(kNever);
    for (int o = 0; o < kOffsets; ++o) {
      const int source = j - (o - (kColumns - 1));
      const bool kept = before ? (source >= 1 && source <= kColumns ? looksAlike(before[source - 1], cell)
                                                                     : source > kColumns && isBlank(cell))
                               : source == j && isBlank(cell);
      if (kept) {
        lower(next[Kept0][o], std::min(now[Kept0][o], further[Kept0][o + 1] + kOperation));
        // A shift right after an erase is the ICH that brought the blanks in.
        lower(next[Kept][o], std::min({now[Kept][o], now[Written][o], now[Blanked][o],
                                       further[Kept][o + 1] + kOperation + reachCost(j), best[Written] + kOperation,
                                       best[Blanked]}));
      }
      lower(next[Written][o], std::min({now[Written][o] + (colourChange ? kColour : 0), now[Blanked][o],
                                        now[Kept][o] + reachCost(j), now[Kept0][o]}) + glyph);
      if (isBlank(cell))
        lower(next[Blanked][o], std::min({now[Blanked][o], now[Written][o] + kOperation,
                                          now[Kept][o] + kOperation + reachCost(j), now[Kept0][o] + kOperation}));
    }
    std::swap(now, next);
  }
  std::size_t least = kNever;
  for (const auto& mode : now) lower(least, *std::min_element(mode.begin(), mode.end()));
  return least;
}

std::string rowKey(const GridCell* cells) {
  std::string key;
  for (int c = 0; c < kColumns; ++c) {
    key.append(reinterpret_cast<const char*>(&cells[c].glyph), sizeof(char32_t));
    key += static_cast<char>(cells[c].foreground);
    key += static_cast<char>(cells[c].background);
    key += static_cast<char>(cells[c].blink);
  }
  return key;
}

// Row floors, kept: the same rows meet again and again in a run.
class RowFloors {
 public:
  std::size_t operator()(const GridCell* before, const GridCell* after) {
    const std::string key = (before ? rowKey(before) : "fresh") + rowKey(after);
    const auto found = known_.find(key);
    if (found != known_.end()) return found->second;
    return known_[key] = rowFloor(before, after);
  }

 private:
  std::map<std::string, std::size_t> known_;
};

RowFloors rowFloors;

// The 1 byte to reach a changed row; one is taken off the total.
std::size_t reached(std::size_t row) { return row > 0 ? row + 1 : 0; }

constexpr int kRowOffsets = 2 * kScrollRows - 1;  // after row r shows before row r - offset

std::size_t scrollCost(int offset) {
  const std::size_t rows = static_cast<std::size_t>(std::abs(offset));
  return std::min(offset < 0 ? rows : 2 * rows, kOperation);
}

}  // namespace

// Rows 1-24 line up with the rows before them in order: each after row
// shows the row before at the offset in force, or a blank row where none is
// (scrolled in, inserted, or below an erase). The offset starts at a scroll
// and changes with IL and DL.
std::size_t floorBytes(const GridTerminal& before, const GridTerminal& after) {
  auto row = [](const GridTerminal& t, int r) { return &t.at(r, 1); };
  std::array<std::size_t, kRowOffsets> kept, inserted;  // the last row kept from before, or inserted
  for (int o = 0; o < kRowOffsets; ++o) kept[o] = scrollCost(o - (kScrollRows - 1));
  inserted.fill(kNever);
  std::size_t erased = kNever;
  for (int j = 1; j <= kScrollRows; ++j) {
    const std::size_t fresh = reached(rowFloors(nullptr, row(after, j)));
    const std::size_t anyKept = *std::min_element(kept.begin(), kept.end());
    const std::size_t anyInserted = *std::min_element(inserted.begin(), inserted.end());
    // Each row before is shown once at most, in order: the offset grows only
    // by rows inserted, and a DL makes it smaller.
    std::array<std::size_t, kRowOffsets + 1> further;  // over the offsets above, or the same
    further[kRowOffsets] = kNever;
    for (int o = kRowOffsets - 1; o >= 0; --o) further[o] = std::min({further[o + 1], kept[o], inserted[o]});
    std::array<std::size_t, kRowOffsets> nextKept, nextInserted;
    for (int o = 0; o < kRowOffsets; ++o) {
      const int source = j - (o - (kScrollRows - 1));
      const std::size_t here = source >= 1 && source <= kScrollRows
                                   ? reached(rowFloors(row(before, source), row(after, j)))
                                   : fresh;
      nextKept[o] = std::min({kept[o], inserted[o], further[o + 1] + kOperation}) + here;
      nextInserted[o] =
          o == 0 ? kNever : std::min({inserted[o - 1], kept[o - 1] + kOperation, further[o] + kOperation}) + fresh;
    }
    // An erase below shares its bytes with the erase of the row above it.
    erased = std::min(erased, j == 1 ? kOperation : std::min(anyKept, anyInserted)) + fresh;
    kept = nextKept;
    inserted = nextInserted;
  }
  const int last = after.rows();
  std::size_t total = std::min(std::min(*std::min_element(kept.begin(), kept.end()),
                                        *std::min_element(inserted.begin(), inserted.end())) +
                                   reached(rowFloors(row(before, last), row(after, last))),
                               erased + reached(rowFloors(nullptr, row(after, last))));
  return total > 0 ? total - 1 : 0;
}

}  // namespace bench

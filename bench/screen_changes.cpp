#include "screen_changes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace bench {
namespace {

using pavis::testing::GridCell;
using pavis::testing::GridTerminal;

constexpr int kScrollRows = 24;
constexpr int kColumns = 80;
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max() / 4;
// The shortest sequences: ECH, EL, ICH, DCH, IL, DL, CSI n C are 3 bytes.
constexpr std::size_t kOperation = 3;

bool isBlank(const GridCell& cell) { return cell.glyph == U' '; }

bool looksAlike(const GridCell& a, const GridCell& b) {
  if (isBlank(a) || isBlank(b)) return isBlank(a) && isBlank(b) && a.background == b.background;
  return a == b;
}

using Look = std::tuple<int, int, bool>;
Look lookOf(const GridCell& cell) { return {cell.foreground, cell.background, cell.blink}; }

// The least SGR that sets a look: CSI m for the default, a one-digit
// parameter for blink alone, else one of two digits.
std::size_t sgrBytes(const Look& look) {
  const auto [foreground, background, blink] = look;
  if (foreground == 39 && background == 49) return blink ? 4 : 3;
  return 5;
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
    for (auto& mode : next) mode.fill(kNever);
    for (int o = 0; o < kOffsets; ++o) {
      const int source = j - (o - (kColumns - 1));
      const bool kept = before ? (source >= 1 && source <= kColumns ? looksAlike(before[source - 1], cell)
                                                                    : source > kColumns && isBlank(cell))
                               : source == j && isBlank(cell);
      if (kept) {
        lower(next[Kept0][o], std::min(now[Kept0][o], further[Kept0][o + 1] + kOperation));
        // A shift right after an erase is the ICH that brought the blanks in.
        lower(next[Kept][o],
              std::min({now[Kept][o], now[Written][o], now[Blanked][o],
                        further[Kept][o + 1] + kOperation + reachCost(j), best[Written] + kOperation, best[Blanked]}));
      }
      lower(next[Written][o],
            std::min({now[Written][o], now[Blanked][o], now[Kept][o] + reachCost(j), now[Kept0][o]}) + glyph);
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

// A row's floor, where its change starts and where it leaves the cursor:
// a column, or kWrapped after a glyph in column 80 (autowrap goes on to the
// next row), or 1 when the row is erased whole.
constexpr int kWrapped = kColumns + 2;
constexpr int kLeaves = kColumns + 3;  // 0 for an unchanged row
struct RowPlan {
  std::size_t cost = 0;
  int start = 0;
  int leave = 0;
};

RowPlan planRow(const GridCell* before, const GridCell* after) {
  RowPlan plan{rowFloor(before, after)};
  if (plan.cost == 0) return plan;
  auto changed = [&](int c) { return before ? !looksAlike(before[c - 1], after[c - 1]) : !isBlank(after[c - 1]); };
  plan.start = 1;
  while (plan.start < kColumns && !changed(plan.start)) ++plan.start;
  int last = kColumns;
  while (last > plan.start && !changed(last)) --last;
  plan.leave = std::all_of(after, after + kColumns, isBlank) ? 1 : last == kColumns ? kWrapped : last + 1;
  return plan;
}

// Row plans, kept: the same rows meet again and again in a run.
class RowPlans {
 public:
  const RowPlan& operator()(const GridCell* before, const GridCell* after) {
    const std::string key = (before ? rowKey(before) : "fresh") + rowKey(after);
    const auto found = known_.find(key);
    if (found != known_.end()) return found->second;
    return known_[key] = planRow(before, after);
  }

 private:
  std::map<std::string, RowPlan> known_;
};

RowPlans rowPlans;

constexpr int kRowOffsets = 2 * kScrollRows - 1;  // after row r shows before row r - offset

// Rows 1-24 up k rows by LF, a byte a row, each LF also reaching the row it
// brings in; or at once (CSI n S, 3 at least). Down by RI (2 bytes) or at
// once (CSI n T).
std::size_t scrollCost(int offset, bool byLineFeeds) {
  const std::size_t rows = static_cast<std::size_t>(std::abs(offset));
  if (offset < 0) return byLineFeeds ? rows : std::min(rows, kOperation);
  return std::min(2 * rows, kOperation);
}

// A glyph in colours the screen before shows nowhere must be written in
// them: each such look but the one in force is set once at least.
std::size_t colourFloor(const GridTerminal& before, const GridTerminal& after) {
  std::set<std::pair<char32_t, Look>> shown;
  for (int r = 1; r <= before.rows(); ++r)
    for (int c = 1; c <= before.columns(); ++c) shown.insert({before.at(r, c).glyph, lookOf(before.at(r, c))});
  std::set<Look> needed;
  for (int r = 1; r <= after.rows(); ++r)
    for (int c = 1; c <= after.columns(); ++c) {
      const GridCell& cell = after.at(r, c);
      if (!isBlank(cell) && !shown.count({cell.glyph, lookOf(cell)})) needed.insert(lookOf(cell));
    }
  needed.erase(lookOf(before.pen()));
  std::size_t bytes = 0;
  for (const Look& look : needed) bytes += sgrBytes(look);
  return bytes;
}

// The least bytes that move the cursor along a row: CR to column 1, BS one
// back, HT to the next tab stop, each 1; anything else 2 at least.
std::size_t sideways(int from, int to) {
  if (from == to) return 0;
  const int nextTabStop = std::min((from - 1) / 8 * 8 + 9, kColumns);
  return to == 1 || to == from - 1 || to == nextTabStop ? 1 : 2;
}

// The cost of a row reached from the cursor left at `leave` by the rows
// above (0 where nothing has left it anywhere known yet). One byte moves the
// cursor down or sideways, not both; CUP does both in 3 at least. After a
// scrolling LF (`scrolled`), or autowrap, only the column is left to move.
std::size_t reachedCost(const RowPlan& plan, int leave, bool scrolled) {
  if (leave == kWrapped) return plan.cost + sideways(1, plan.start);
  const std::size_t across = leave == 0 ? 0 : sideways(leave, plan.start);
  return plan.cost + (scrolled ? across : std::min<std::size_t>(1 + across, kOperation));
}

using Leaves = std::array<std::size_t, kLeaves>;  // by where the row above left the cursor

// The least over `from` of reaching the row, put where the row leaves the
// cursor in `to`.
void reach(const Leaves& from, const RowPlan& plan, bool scrolled, Leaves& to) {
  if (plan.cost == 0) {  // the cursor may pass it by, as LF keeps its column
    for (int l = 0; l < kLeaves; ++l) lower(to[l], from[l]);
    return;
  }
  std::size_t best = kNever;
  for (int l = 0; l < kLeaves; ++l)
    if (from[l] < kNever) best = std::min(best, from[l] + reachedCost(plan, l, scrolled));
  lower(to[plan.leave], best);
}

Leaves lowest(const Leaves& a, const Leaves& b, std::size_t bAdded = 0) {
  Leaves out;
  for (int l = 0; l < kLeaves; ++l) out[l] = std::min(a[l], b[l] >= kNever ? kNever : b[l] + bAdded);
  return out;
}

Leaves never() {
  Leaves l;
  l.fill(kNever);
  return l;
}

// Rows 1-24 line up with the rows before them in order: each after row
// shows the row before at the offset in force, or a blank row where none is
// (scrolled in, inserted, or below an erase). The offset starts at a scroll
// and changes with IL and DL. Rows are reached top to bottom.
std::size_t rowsFloor(const GridTerminal& before, const GridTerminal& after, bool byLineFeeds) {
  auto row = [](const GridTerminal& t, int r) { return &t.at(r, 1); };
  // By offset: the last row kept from before at the offset of the first
  // scroll (the rows that scroll brought in below), or kept after a DL, or
  // inserted.
  using ByOffset = std::array<Leaves, kRowOffsets>;
  ByOffset scrolled, kept, inserted;
  for (int o = 0; o < kRowOffsets; ++o) {
    scrolled[o] = never();
    scrolled[o][0] = scrollCost(o - (kScrollRows - 1), byLineFeeds);
    kept[o] = inserted[o] = never();
  }
  Leaves erased = never();
  for (int j = 1; j <= kScrollRows; ++j) {
    const RowPlan& fresh = rowPlans(nullptr, row(after, j));
    Leaves any = never();
    // Each row before is shown once at most, in order: the offset grows only
    // by rows inserted, and a DL makes it smaller.
    std::array<Leaves, kRowOffsets + 1> further;  // over the offsets above, or the same
    further[kRowOffsets] = never();
    for (int o = kRowOffsets - 1; o >= 0; --o) {
      further[o] = lowest(lowest(lowest(further[o + 1], scrolled[o]), kept[o]), inserted[o]);
      any = lowest(any, further[o]);
    }
    ByOffset nextScrolled, nextKept, nextInserted;
    for (int o = 0; o < kRowOffsets; ++o) {
      nextScrolled[o] = nextKept[o] = nextInserted[o] = never();
      const int source = j - (o - (kScrollRows - 1));
      const bool inRange = source >= 1 && source <= kScrollRows;
      const RowPlan& plan = inRange ? rowPlans(row(before, source), row(after, j)) : fresh;
      reach(scrolled[o], plan, byLineFeeds && source > kScrollRows, nextScrolled[o]);
      reach(lowest(lowest(kept[o], inserted[o]), further[o + 1], kOperation), plan, false, nextKept[o]);
      // IL leaves the cursor in column 1 of the first row it inserts; the
      // rows below it are reached as any others.
      if (o > 0) {
        reach(inserted[o - 1], fresh, false, nextInserted[o]);
        reach(lowest(never(), lowest(lowest(scrolled[o - 1], kept[o - 1]), further[o]), kOperation), fresh, true,
              nextInserted[o]);
      }
    }
    // An erase below shares its bytes with the erase of the row above it.
    Leaves fromErase = j == 1 ? never() : lowest(erased, any);
    if (j == 1) fromErase[0] = kOperation;
    Leaves nextErased = never();
    reach(fromErase, fresh, false, nextErased);
    erased = nextErased;
    scrolled = nextScrolled;
    kept = nextKept;
    inserted = nextInserted;
  }
  const int last = after.rows();
  Leaves any = never();
  for (int o = 0; o < kRowOffsets; ++o) any = lowest(lowest(lowest(any, scrolled[o]), kept[o]), inserted[o]);
  Leaves end = never();
  reach(any, rowPlans(row(before, last), row(after, last)), false, end);
  reach(erased, rowPlans(nullptr, row(after, last)), false, end);
  const std::size_t total = *std::min_element(end.begin(), end.end());
  // The first row reached may need no move at all.
  return total > 1 ? total - 1 : 0;
}

// DECTCEM (CSI ? 25 h / l) where the cursor is shown or hidden anew,
// DECSCUSR (CSI n SP q) where a cursor shown changes its shape.
std::size_t cursorFloor(const GridTerminal& before, const GridTerminal& after) {
  constexpr std::size_t kShowOrHide = 6, kShape = 5;
  std::size_t bytes = before.cursorVisible() != after.cursorVisible() ? kShowOrHide : 0;
  if (after.cursorVisible() && before.cursorShape() != after.cursorShape()) bytes += kShape;
  return bytes;
}

}  // namespace

std::size_t floorBytes(const GridTerminal& before, const GridTerminal& after) {
  return std::min(rowsFloor(before, after, true), rowsFloor(before, after, false)) + colourFloor(before, after) +
         cursorFloor(before, after);
}

}  // namespace bench

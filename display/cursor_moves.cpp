#include "display/cursor_moves.h"

#include <cstdlib>
#include <initializer_list>

#include "console/screen.h"

namespace pavis {
namespace {

// Backspaces beyond this are never shorter than CUB.
constexpr int kMostBackspaces = 3;

// CSI n final, the 1 left out as the default it is.
std::string csi(int n, char final) {
  std::string out = "\x1b[";
  if (n != 1) out += std::to_string(n);
  out += final;
  return out;
}

std::string absolute(CursorPlace to) {
  std::string out = "\x1b[";
  if (to.row != 1 || to.column != 1) out += std::to_string(to.row);
  if (to.column != 1) out += ';' + std::to_string(to.column);
  out += 'H';
  return out;
}

const std::string& shortest(std::initializer_list<const std::string*> candidates) {
  const std::string* best = *candidates.begin();
  for (const std::string* c : candidates)
    if (c->size() < best->size()) best = c;
  return *best;
}

// Along the row the cursor stands on.
std::string columnMove(int from, int to) {
  if (from == to) return {};
  if (to == 1) return "\r";
  if (to > from) return csi(to - from, 'C');
  const std::string back = csi(from - to, 'D');
  const std::string spaces = from - to <= kMostBackspaces ? std::string(from - to, '\b') : back;
  const std::string fromStart = '\r' + csi(to - 1, 'C');
  return shortest({&spaces, &back, &fromStart});
}

// CUU and CUD stop at the scroll region's edges, and LF scrolls at its
// bottom row, so rows change relatively only inside rows 1-24. LF goes only
// after CR: a terminal in newline mode takes LF alone for CR LF.
bool rowsMoveRelatively(CursorPlace from, CursorPlace to) {
  return from.row == to.row || (from.row <= kScrollBottom && to.row <= kScrollBottom);
}

std::string relative(CursorPlace from, CursorPlace to) {
  const int down = to.row - from.row;
  const std::string vertical = down == 0 ? std::string() : csi(std::abs(down), down > 0 ? 'B' : 'A');
  const std::string straight = vertical + columnMove(from.column, to.column);
  if (down <= 0) return straight;
  const std::string nextLines = '\r' + std::string(static_cast<std::size_t>(down), '\n') +
                                (to.column == 1 ? std::string() : csi(to.column - 1, 'C'));
  return shortest({&straight, &nextLines});
}

}  // namespace

std::string cursorMove(std::optional<CursorPlace> from, CursorPlace to) {
  if (from == to) return {};
  const std::string jump = absolute(to);
  if (!from || !rowsMoveRelatively(*from, to)) return jump;
  const std::string step = relative(*from, to);
  return shortest({&step, &jump});
}

}  // namespace pavis

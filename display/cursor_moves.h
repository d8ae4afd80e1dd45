#pragma once
// The shortest bytes that take a terminal's cursor from one cell to another
// on the 80 x 25 screen whose scroll region is rows 1-24, autowrap off.

#include <optional>
#include <string>

namespace pavis {

struct CursorPlace {
  int row = 1;
  int column = 1;
  friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

// From an unknown place only the absolute move (CUP) is sure. From a known
// one the relative moves compete with it: CR, BS, CUF, CUB, CUU, CUD and
// CR LF. Nothing when `from` is `to`.
std::string cursorMove(std::optional<CursorPlace> from, CursorPlace to);

}  // namespace pavis

#pragma once
// The size of the window a display draws into, in character cells.

#include "console/screen.h"

namespace pavis {

struct TerminalSize {
  int rows = kRows;
  int columns = kColumns;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

}  // namespace pavis

#pragma once
// The PC text screen model: 25 rows by 80 columns of cells, each a code page
// 437 byte and a PC text attribute. Rows and columns count from 1.

#include <algorithm>
#include <array>
#include <cstdint>

namespace pavis {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kScrollTop = 1;
inline constexpr int kScrollBottom = 24;  // row 25 lies outside the scroll area
inline constexpr int kLabelRow = 25;

// PC text attribute: bits 0-3 foreground, 4-6 background, 7 blink.
inline constexpr std::uint8_t attribute(int foreground, int background) {
  return static_cast<std::uint8_t>((background % 8) * 16 + foreground % 16 + (foreground >= 16 ? 128 : 0));
}
inline constexpr int foregroundOf(std::uint8_t attr) { return attr & 0x0F; }
inline constexpr int backgroundOf(std::uint8_t attr) { return (attr >> 4) & 0x07; }
inline constexpr bool blinks(std::uint8_t attr) { return (attr & 0x80) != 0; }

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Rows 1-24 are kept as a ring, so that a scroll moves no cell: row 1 is
// stored at top_, and the row that leaves the top is blanked as the new
// row 24. Each row's 80 cells lie end to end.
class Screen {
 public:
  Cell& at(int row, int column) { return cells_[index(row, column)]; }
  const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

  void fillRow(int row, Cell blank) { std::fill_n(&at(row, 1), kColumns, blank); }
  // Columns first-last of `row`.
  void fillCells(int row, int first, int last, Cell blank) { std::fill(&at(row, first), &at(row, last) + 1, blank); }
  // Rows 2-24 move to rows 1-23 and row 24 becomes `blank`; row 25 stays.
  void scrollUp(Cell blank) {
    top_ = top_ + 1 == kScrollBottom ? 0 : top_ + 1;
    fillRow(kScrollBottom, blank);
  }

  friend bool operator==(const Screen& a, const Screen& b) {
    for (int r = 1; r <= kRows; ++r)
      if (!std::equal(&a.at(r, 1), &a.at(r, kColumns) + 1, &b.at(r, 1))) return false;
    return true;
  }

 private:
  int index(int row, int column) const {
    int stored = row - 1;
    if (row <= kScrollBottom) {
      stored += top_;
      if (stored >= kScrollBottom) stored -= kScrollBottom;
    }
    return stored * kColumns + (column - 1);
  }
  std::array<Cell, kRows * kColumns> cells_{};
  int top_ = 0;
};

enum class CursorShape { Underline, Block };

// The cursor as a display shows it: column 81 (the pending wrap) is shown in
// column 80, and the cursor is hidden except while a line is being edited.
struct CursorView {
  int row = 1;
  int column = 1;
  bool visible = false;
  CursorShape shape = CursorShape::Underline;
  friend bool operator==(const CursorView&, const CursorView&) = default;
};

}  // namespace pavis

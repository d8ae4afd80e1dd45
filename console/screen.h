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
  return static_cast<std::uint8_t>((background % 8) * 16 + foreground % 16 +
                                   (foreground >= 16 ? 128 : 0));
}
inline constexpr int foregroundOf(std::uint8_t attr) { return attr & 0x0F; }
inline constexpr int backgroundOf(std::uint8_t attr) { return (attr >> 4) & 0x07; }
inline constexpr bool blinks(std::uint8_t attr) { return (attr & 0x80) != 0; }

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
 public:
  Cell& at(int row, int column) { return cells_[index(row, column)]; }
  const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

  void fillRow(int row, Cell blank) { fillCells(row, 1, kColumns, blank); }
  // Columns first-last of `row`.
  void fillCells(int row, int first, int last, Cell blank) {
    std::fill(&at(row, first), &at(row, last) + 1, blank);
  }
  // Rows 2-24 move to rows 1-23 and row 24 becomes `blank`; row 25 stays.
  // The rows lie end to end, so they move as one block.
  void scrollUp(Cell blank) {
    std::copy(&at(kScrollTop + 1, 1), &at(kScrollBottom, kColumns) + 1, &at(kScrollTop, 1));
    fillRow(kScrollBottom, blank);
  }

  friend bool operator==(const Screen&, const Screen&) = default;

 private:
  static int index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
  std::array<Cell, kRows * kColumns> cells_{};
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

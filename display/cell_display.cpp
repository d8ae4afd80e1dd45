/*
 * Builds each frame in out_ by comparing the new screen with a shadow of the last one sent:
 * cursor, then differing rows, in one write to the sink. close() takes the same path with the
 * cursor hidden.
 */
#include "display/cell_display.h"

#include "console/cp437.h"

namespace pavis {

void CellDisplay::show(const Screen& screen, const CursorView& cursor) {
  out_.clear();
  appendCursor(cursor);
  for (int row = 1; row <= kRows; ++row)
    if (rowChanged(screen, row)) appendRow(screen, row);
  shadow_ = screen;
  shadowValid_ = true;
  sink_.write(out_);
}

void CellDisplay::close(const Screen& screen, const CursorView& cursor) {
  CursorView hidden = cursor;
  hidden.visible = false;
  show(screen, hidden);
}

bool CellDisplay::rowChanged(const Screen& screen, int row) const {
  if (!shadowValid_) return true;
  for (int column = 1; column <= kColumns; ++column)
    if (screen.at(row, column) != shadow_.at(row, column)) return true;
  return false;
}

void CellDisplay::appendCursor(const CursorView& cursor) {
  out_ += 'C';
  out_ += static_cast<char>(cursor.row);
  out_ += static_cast<char>(cursor.column);
  out_ += static_cast<char>(cursor.visible ? 1 : 0);
  out_ += static_cast<char>(cursor.shape == CursorShape::Block ? 1 : 0);
}

void CellDisplay::appendRow(const Screen& screen, int row) {
  // Glyphs gather here while attributes go straight to out_, because the byte count goes before
  // the text and is known only after the loop.
  std::string text;
  out_ += 'R';
  out_ += static_cast<char>(row);
  for (int column = 1; column <= kColumns; ++column) {
    const Cell& cell = screen.at(row, column);
    out_ += static_cast<char>(cell.attr);
    cp437::appendUtf8(text, cell.ch);
  }
  // Bytes, not glyphs, low byte first: 80 box-drawing glyphs of 3 bytes make 240, sent as 240, 0.
  out_ += static_cast<char>(text.size() & 0xFF);
  out_ += static_cast<char>(text.size() >> 8);
  out_ += text;
}

}  // namespace pavis

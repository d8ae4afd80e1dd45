#include "console/transcript_display.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "console/cp437.h"

namespace pavis {
namespace {

constexpr char kLineEnd = '\n';
constexpr char kPageBreak = '\f';

// Four cells as one word, as memory holds them, for the scan below.
std::uint64_t fourCells(Cell cell) {
  const std::array<Cell, 4> cells{cell, cell, cell, cell};
  static_assert(sizeof cells == sizeof(std::uint64_t));
  std::uint64_t word;
  std::memcpy(&word, cells.data(), sizeof word);
  return word;
}
const std::uint64_t kCellBytes = fourCells(Cell{0xFF, 0}), kCellSpaces = fourCells(Cell{' ', 0});

// 0 for a blank row. The blank tail, most of a row, is skipped four cells at
// a time: a cell shows blank for bytes 0 and 32 alone, the two that read 32
// with bit 5 set.
int lastTextColumn(const Screen& screen, int row) {
  const Cell* first = &screen.at(row, 1);
  int c = kColumns;
  for (; c >= 4; c -= 4) {
    std::uint64_t word;
    std::memcpy(&word, first + c - 4, sizeof word);
    if (((word & kCellBytes) | kCellSpaces) != kCellSpaces) break;
  }
  while (c >= 1 && cp437::showsBlank(first[c - 1].ch)) --c;
  return c;
}

// The label row is never part of the transcript; 0 for a blank scroll area.
int lastTextRow(const Screen& screen) {
  for (int r = kScrollBottom; r >= kScrollTop; --r)
    if (lastTextColumn(screen, r) > 0) return r;
  return 0;
}

// Whether `size` bytes are all printable ASCII (32-126), eight at a time.
bool allPrintableAscii(const char* bytes, std::size_t size) {
  constexpr std::uint64_t kEach = 0x0101010101010101, kEachHigh = 0x8080808080808080;
  std::uint64_t outside = 0;
  std::size_t n = 0;
  for (; n + sizeof(std::uint64_t) <= size; n += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, bytes + n, sizeof word);
    outside |= ((word - 32 * kEach) & ~word) | ((word + kEach) | word);  // below 32, or 127 and up
  }
  bool ascii = (outside & kEachHigh) == 0;
  for (; n < size; ++n) ascii &= bytes[n] >= 32 && bytes[n] < 127;
  return ascii;
}

}  // namespace

void TranscriptDisplay::show(const Screen& screen, const CursorView& cursor) {
  writeRowsThrough(screen, std::min(cursor.row - 1, kScrollBottom));
  // A cursor back on a row already written (an answer placed on a row the
  // screen printed before) leaves that row as it was written. Only a line
  // read shows the cursor: its prompt goes out when the read begins, and
  // what is typed after it goes out with the finished row, as it stands
  // then (edits included).
  const bool onNextRow = cursor.row == emitted_ + 1 && cursor.row <= kScrollBottom;
  if (onNextRow && !echoedRow_ && !(cursor.visible && editing_)) {
    writeCells(screen, cursor.column - 1);
    echoedRow_ = options_.inputEchoed && cursor.visible;
  }
  editing_ = onNextRow && cursor.visible;
  flush();
}

// Row 1 leaves the screen. Written already, it only shifts the count; not
// yet written, it goes out now or never.
void TranscriptDisplay::scrolling(const Screen& before) {
  if (emitted_ >= 1) {
    --emitted_;
    return;
  }
  endRow(before);
  partial_ = 0;
}

void TranscriptDisplay::clearing(const Screen& before) {
  finishThrough(before, lastTextRow(before));
  if (wroteAny_) out_ += kPageBreak;
  emitted_ = 0;
  partial_ = 0;
  echoedRow_ = false;
  editing_ = false;
}

void TranscriptDisplay::close(const Screen& screen, const CursorView& cursor) {
  const int last = std::max(lastTextRow(screen), std::min(cursor.row - 1, kScrollBottom));
  finishThrough(screen, last);
  flush();
}

void TranscriptDisplay::writeRowsThrough(const Screen& screen, int last) {
  while (emitted_ < last) {
    endRow(screen);
    ++emitted_;
    partial_ = 0;
  }
}

void TranscriptDisplay::endRow(const Screen& screen) {
  editing_ = false;
  if (!std::exchange(echoedRow_, false)) {
    writeCells(screen, lastTextColumn(screen, emitted_ + 1));
    out_ += kLineEnd;
  }
  wroteAny_ = true;
}

void TranscriptDisplay::finishThrough(const Screen& screen, int last) {
  writeRowsThrough(screen, partial_ > 0 ? std::max(last, emitted_ + 1) : last);
}

// Most rows are printable ASCII, the same bytes in every character set:
// those go out as the cells hold them; a row with any other glyph goes
// glyph by glyph.
void TranscriptDisplay::writeCells(const Screen& screen, int lastColumn) {
  if (lastColumn <= partial_) return;
  const Cell* cells = &screen.at(emitted_ + 1, partial_ + 1);
  const auto count = static_cast<std::size_t>(lastColumn - partial_);
  char bytes[(kColumns - 1) * GlyphBytes::kMost + GlyphBytes::kRoom];
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(cells[i].ch);
  char* end = bytes + count;
  if (!allPrintableAscii(bytes, count)) {
    end = bytes;
    for (std::size_t i = 0; i < count; ++i) end = glyphs_.put(cells[i].ch, end);
  }
  out_.append(bytes, end);
  partial_ = lastColumn;
  wroteAny_ = true;
}

void TranscriptDisplay::flush() {
  if (out_.empty()) return;
  sink_.write(out_);
  out_.clear();
}

}  // namespace pavis

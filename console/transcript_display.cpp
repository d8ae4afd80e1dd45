#include "console/transcript_display.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "console/cp437.h"

namespace pavis {
namespace {

constexpr char kLineEnd = '\n';
constexpr char kPageBreak = '\f';

// 0 for a blank row. The library's search, unrolled, scans the row's blank
// tail in fewer steps than a loop by hand; most of a row is that tail.
int lastTextColumn(const Screen& screen, int row) {
  const Cell* first = &screen.at(row, 1);
  const auto fromEnd = std::find_if_not(std::make_reverse_iterator(first + kColumns),
                                        std::make_reverse_iterator(first),
                                        [](const Cell& cell) { return cp437::showsBlank(cell.ch); });
  return static_cast<int>(fromEnd.base() - first);
}

// The label row is never part of the transcript; 0 for a blank scroll area.
int lastTextRow(const Screen& screen) {
  for (int r = kScrollBottom; r >= kScrollTop; --r)
    if (lastTextColumn(screen, r) > 0) return r;
  return 0;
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

void TranscriptDisplay::writeCells(const Screen& screen, int lastColumn) {
  if (lastColumn <= partial_) return;
  const Cell* cells = &screen.at(emitted_ + 1, 1);
  char bytes[(kColumns - 1) * GlyphBytes::kMost + GlyphBytes::kRoom];
  char* end = bytes;
  for (int c = partial_ + 1; c <= lastColumn; ++c) end = glyphs_.put(cells[c - 1].ch, end);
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

// The console's screen model and its output operations. Nothing here writes
// to the terminal: the display is told of each scroll and clear as it happens
// and is brought up to date by show() before every wait for a key.

#include "console/console.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "console/number_format.h"
#include "console/program_end.h"

namespace pavis {
namespace {

// Each function-key label cell: the key's number, padded to 8 columns.
constexpr int kLabelWidth = 8;
constexpr int kLabelCount = kColumns / kLabelWidth;
constexpr int kTabWidth = 8;

constexpr std::uint32_t byteSet(std::initializer_list<int> bytes) {
  std::uint32_t set = 0;
  for (const int b : bytes) set |= 1U << b;
  return set;
}
// The bytes that putChar takes as controls.
constexpr std::uint32_t kControlBytes = byteSet({7, 9, 10, 11, 12, 13, 28, 29, 30, 31});
bool isControl(std::uint8_t b) { return b < 32 && ((kControlBytes >> b) & 1) != 0; }

// How many of `bytes` come before the first control. Eight at a time are
// checked for a byte below 32, which every control is; one at a time from
// where one is.
std::size_t printableRun(const char* bytes, std::size_t size) {
  constexpr std::uint64_t kEach32 = 0x2020202020202020, kEachHigh = 0x8080808080808080;
  std::size_t n = 0;
  for (; n + sizeof(std::uint64_t) <= size; n += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, bytes + n, sizeof word);
    if (((word - kEach32) & ~word & kEachHigh) != 0) break;
  }
  while (n < size && !isControl(static_cast<std::uint8_t>(bytes[n]))) ++n;
  return n;
}

void require(bool inRange) {
  if (!inRange) throw IllegalFunctionCall();
}

}  // namespace

Console::Console(Display& display, Keyboard& keyboard) : display_(display), keyboard_(keyboard) {
  // A resized window is redrawn whole by the display; the model is unchanged.
  keyboard_.onResize([this] {
    display_.resized();
    display_.show(screen_, view_);
  });
}

void Console::open() {
  display_.open();
  screen_ = Screen{};
  row_ = 1;
  column_ = 1;
  foreground_ = 7;
  background_ = 0;
  attr_ = attribute(foreground_, background_);
  labels_ = false;
  scrolls_ = 0;
  view_ = CursorView{};
  open_ = true;
}

// Safe to call more than once, and before open(): the program entry closes
// the console on every way out.
void Console::close() {
  if (!open_) return;
  open_ = false;
  if (labels_) setLabels(false);
  display_.close(screen_, CursorView{row_, std::min(column_, kColumns), true, CursorShape::Underline});
}

void Console::clear() {
  display_.clearing(screen_);
  blankScreen();
  placeCursor(1, 1);
}

void Console::setColor(int foreground) {
  require(foreground >= 0 && foreground <= 31);
  foreground_ = foreground;
  attr_ = attribute(foreground_, background_);
}

void Console::locate(int row, int column) {
  const int lastRow = labels_ ? kScrollBottom : kRows;
  require(row >= 1 && row <= lastRow && column >= 1 && column <= kColumns);
  placeCursor(row, column);
}

void Console::print(std::string_view text) {
  fitItem(text.size());
  putBytes(text);
}

void Console::printLine(std::string_view text) {
  print(text);
  newLine();
}

void Console::printNumber(float value) { print(formatNumber(value)); }

void Console::newLine() { putChar(13); }

void Console::beep() { display_.bell(); }

void Console::putChar(std::uint8_t byte) {
  const bool inScrollArea = row_ >= kScrollTop && row_ <= kScrollBottom;
  switch (byte) {
    case 7:
      beep();
      return;
    case 9:
      do putChar(' ');
      while ((column_ - 1) % kTabWidth != 0);
      return;
    case 10:
    case 13:
      startNewLine();
      return;
    case 11:
      placeCursor(kScrollTop, 1);
      return;
    case 12:
      clear();
      return;
    case 28:  // right, on to the next row of the scroll area
      if (column_ < kColumns)
        ++column_;
      else if (inScrollArea && row_ < kScrollBottom)
        placeCursor(row_ + 1, 1);
      return;
    case 29:  // left, back to the row above within the scroll area
      if (column_ > 1)
        --column_;
      else if (inScrollArea && row_ > kScrollTop)
        placeCursor(row_ - 1, kColumns);
      return;
    case 30:
      if (inScrollArea && row_ > kScrollTop) --row_;
      return;
    case 31:
      if (inScrollArea && row_ < kScrollBottom) ++row_;
      return;
    default:
      if (column_ > kColumns) startNewLine();
      screen_.at(row_, column_) = Cell{byte, attr_};
      ++column_;
      return;
  }
}

// As putChar byte by byte; the glyphs that fit on the row go in together.
void Console::putBytes(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (isControl(b) || column_ > kColumns) {
      putChar(b);
      ++i;
      continue;
    }
    const std::size_t room = std::min(bytes.size() - i, static_cast<std::size_t>(kColumns + 1 - column_));
    const std::size_t run = printableRun(bytes.data() + i, room);
    Cell* const cells = &screen_.at(row_, column_);
    const std::uint8_t attr = attr_;  // a local: the cell stores could alias a member
    for (std::size_t k = 0; k < run; ++k) cells[k] = Cell{static_cast<std::uint8_t>(bytes[i + k]), attr};
    i += run;
    column_ += static_cast<int>(run);
  }
}

// Row 25 lies outside the scroll area: a new line from there goes to row 24
// and scrolls like one from row 24.
void Console::leavePendingWrap() {
  if (column_ <= kColumns) return;
  startNewLine();
  screen_.at(row_, column_) = Cell{' ', attr_};
}

void Console::startNewLine() {
  column_ = 1;
  if (row_ >= kScrollBottom) {
    row_ = kScrollBottom;
    scrollUp();
  } else {
    ++row_;
  }
}

void Console::scrollUp() {
  display_.scrolling(screen_);
  ++scrolls_;
  screen_.scrollUp(Cell{' ', attr_});
}

// An item that does not fit in the rest of the row starts on a new one,
// unless the row is still empty (then it wraps) or the item is empty.
void Console::fitItem(std::size_t length) {
  const std::size_t left = static_cast<std::size_t>(kColumns + 1 - column_);
  if (column_ > 1 && length > left) startNewLine();
}

void Console::blankScreen() {
  for (int r = kScrollTop; r <= kScrollBottom; ++r) screen_.fillRow(r, Cell{' ', attr_});
  drawLabelRow();
}

void Console::drawLabelRow() {
  screen_.fillRow(kLabelRow, Cell{' ', attr_});
  if (!labels_) return;
  for (int key = 1; key <= kLabelCount; ++key) {
    const std::string number = std::to_string(key);
    const int start = (key - 1) * kLabelWidth + 1;
    for (std::size_t i = 0; i < number.size(); ++i)
      screen_.at(kLabelRow, start + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(number[i]), attr_};
  }
}

void Console::setLabels(bool on) {
  labels_ = on;
  drawLabelRow();
}

void Console::placeCursor(int row, int column) {
  row_ = row;
  column_ = column;
}

void Console::show(bool cursorVisible, CursorShape shape) {
  view_ = CursorView{row_, std::min(column_, kColumns), cursorVisible, shape};
  display_.show(screen_, view_);
}

}  // namespace pavis

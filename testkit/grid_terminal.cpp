/*
 * Turns the bytes handed to write into a grid of cells, one byte at a time, and throws on what it
 * does not know. The parser's state outlives a write, so a sequence or a UTF-8 character may be
 * split across two. Ground bytes go to text or control; a finished CSI goes to csi, which fills
 * params_ for the handlers it calls. Rows and columns count from 1 over a row-major vector.
 * Printing, scrolling and erasing share the cursor, the pen, the scroll region and pendingWrap_,
 * the wrap put off until the next character.
 */
#include "testkit/grid_terminal.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace pavis::testing {
namespace {

[[noreturn]] void unexpected(const std::string& what) { throw std::runtime_error("grid terminal: unexpected " + what); }

// U+00E9 takes the two-byte branch and becomes C3 A9; U+2500 takes the last one and becomes E2 94
// 80.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// The region starts as the whole screen. blankGrid reads rows_, columns_ and the pen, so it runs
// in the body, once the members are set.
GridTerminal::GridTerminal(int rows, int columns, Kind kind)
    : kind_(kind), rows_(rows), columns_(columns), bottom_(rows) {
  blankGrid(grid_);
}

void GridTerminal::write(std::string_view bytes) {
  ++writes_;
  lastWrite_ = bytes;
  for (char b : bytes) byte(static_cast<unsigned char>(b));
}

void GridTerminal::resize(int rows, int columns) {
  // Reads the old grid by rows_ and columns_, so both grids must be reshaped before those two are
  // overwritten below. Cells gained by growing get default colours, not the pen's.
  auto reshape = [&](Grid& grid) {
    Grid next(static_cast<std::size_t>(rows * columns));
    for (int r = 1; r <= std::min(rows, rows_); ++r)
      for (int c = 1; c <= std::min(columns, columns_); ++c)
        next[static_cast<std::size_t>((r - 1) * columns + c - 1)] =
            grid[static_cast<std::size_t>((r - 1) * columns_ + c - 1)];
    grid = std::move(next);
  };
  reshape(grid_);
  // saved_ is empty until the alternate screen is first entered. From then on it must keep the
  // grid's size, because leaving that screen assigns it back to grid_.
  if (!saved_.empty()) reshape(saved_);
  rows_ = rows;
  columns_ = columns;
  top_ = 1;
  bottom_ = rows;
  row_ = std::min(row_, rows);
  column_ = std::min(column_, columns);
  pendingWrap_ = false;
}

// Changes glyphs alone: the cells' colours, the cursor and the character REP repeats stay as they
// were.
void GridTerminal::preload(int row, std::string_view ascii) {
  for (std::size_t i = 0; i < ascii.size(); ++i)
    cell(row, static_cast<int>(i) + 1).glyph = static_cast<unsigned char>(ascii[i]);
}

const GridCell& GridTerminal::at(int row, int column) const {
  // With 80 columns, row 2, column 3 is index 82. The vector's at throws past the grid's end, but
  // a column beyond the row's end lands in the next row.
  return grid_.at(static_cast<std::size_t>((row - 1) * columns_ + column - 1));
}

GridCell& GridTerminal::cell(int row, int column) {
  return grid_.at(static_cast<std::size_t>((row - 1) * columns_ + column - 1));
}

std::string GridTerminal::rowUtf8(int row) const {
  std::string text;
  for (int c = 1; c <= columns_; ++c) appendUtf8(text, at(row, c).glyph);
  // On an all-blank row the search gives npos, and npos + 1 is 0, so the whole text is erased and
  // the result is empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Erased cells take the pen's colours, as on xterm.
GridCell GridTerminal::blankCell() const {
  GridCell blank = pen_;
  blank.glyph = U' ';
  return blank;
}

void GridTerminal::blankGrid(Grid& grid) const { grid.assign(static_cast<std::size_t>(rows_ * columns_), blankCell()); }

void GridTerminal::byte(unsigned char b) {
  // Here ESC wins in every state. Clearing utf8Left_ drops a half-read character, and the next '['
  // clears what was gathered of a cut CSI. Without cutSequences an ESC reaches control from the
  // ground state and throws elsewhere.
  if (b == 0x1B && kind_.cutSequences) {
    state_ = State::Escape;
    utf8Left_ = 0;
    return;
  }
  switch (state_) {
    case State::Escape:
      // Back to ground by default; just the '[' and '(' branches choose another state.
      state_ = State::Ground;
      if (b == '[') {
        state_ = State::Csi;
        sequence_.clear();
      } else if (b == '7') {
        // Saves position and pen, not a pending wrap, so the restore below clears that flag. A
        // restore with nothing saved goes to row 1, column 1 with the default pen.
        savedRow_ = row_, savedColumn_ = column_, savedPen_ = pen_;
      } else if (b == '8') {
        row_ = savedRow_, column_ = savedColumn_, pen_ = savedPen_;
        pendingWrap_ = false;
      } else if (b == 'M') {
        reverseIndex();
      } else if (b == '(') {
        state_ = State::Designate;
      } else {
        unexpected("ESC " + std::string(1, static_cast<char>(b)));
      }
      return;
    case State::Csi:
      // For ESC [ 31;44 m this gathers "31;44", then the 'm' falls in the final range and calls
      // csi.
      if (b >= 0x20 && b <= 0x3F) {
        sequence_ += static_cast<char>(b);
      } else if (b >= 0x40 && b <= 0x7E) {
        state_ = State::Ground;
        csi(static_cast<char>(b));
      } else {
        unexpected("byte " + std::to_string(b) + " inside CSI " + sequence_);
      }
      return;
    case State::Designate:
      state_ = State::Ground;
      if (b != 'B') unexpected("ESC ( " + std::string(1, static_cast<char>(b)));
      return;
    case State::Ground:
      break;
  }
  if (b >= 0x20 && b != 0x7F) return text(b);
  if (utf8Left_ > 0) unexpected("control byte inside UTF-8");
  control(b);
}

void GridTerminal::text(unsigned char b) {
  if (kind_.charset == Charset::Ascii && b >= 0x80) unexpected("byte " + std::to_string(b) + " in ASCII");
  if (kind_.charset != Charset::Utf8) return printable(b);  // Latin-1 is the first 256 code points
  if (utf8Left_ > 0) {
    if ((b & 0xC0) != 0x80) unexpected("malformed UTF-8");
    // Each continuation byte adds six bits: E2 94 80 starts with 2, becomes 0x94, then 0x2500, and
    // is printed when the count reaches 0.
    utf8_ = (utf8_ << 6) | (b & 0x3F);
    if (--utf8Left_ == 0) printable(utf8_);
  } else if (b >= 0xF0 && b <= 0xF7) {
    utf8_ = b & 0x07, utf8Left_ = 3;
  } else if (b >= 0xE0) {
    utf8_ = b & 0x0F, utf8Left_ = 2;
  } else if (b >= 0xC2 && b <= 0xDF) {
    utf8_ = b & 0x1F, utf8Left_ = 1;
  } else if (b >= 0x80) {
    // Reached by 0x80 to 0xC1: a continuation byte with no lead before it, or C0 and C1, which
    // could only begin an overlong form.
    unexpected("malformed UTF-8");
  } else {
    printable(b);
  }
}

void GridTerminal::printable(char32_t c) {
  if (c >= 0x80 && c <= 0x9F) unexpected("C1 control " + std::to_string(c));
  // A character in the last column leaves the cursor there. On 80 columns the 81st character
  // triggers the wrap, which scrolls if the row is the region's bottom; a CR or cursor move in
  // between cancels it.
  if (pendingWrap_) {
    column_ = 1;
    lineFeed();
  }
  // Must follow the wrap, so that the cells shifted are those of the row the character lands in.
  if (insertMode_) shiftCells(1);
  GridCell& target = cell(row_, column_);
  target = pen_;
  target.glyph = c;
  lastGlyph_ = c;
  if (column_ < columns_)
    ++column_;
  else
    pendingWrap_ = autowrap_;  // without autowrap the last column is overwritten
}

void GridTerminal::control(unsigned char b) {
  if (b == 0x07) {
    ++bells_;
  } else if (b == 0x0A) {
    lineFeed();
  } else if (b == 0x0D) {
    column_ = 1;
    pendingWrap_ = false;
  } else if (b == 0x08) {
    column_ = std::max(column_ - 1, 1);
    pendingWrap_ = false;
  } else if (b == 0x1B) {
    state_ = State::Escape;
  } else {
    unexpected("control byte " + std::to_string(b));
  }
}

void GridTerminal::lineFeed() {
  pendingWrap_ = false;
  // Scrolls on the region's bottom row alone. Below the region the cursor goes down to the
  // screen's last row and stops there. The column is kept.
  if (row_ != bottom_) {
    row_ = std::min(row_ + 1, rows_);
    return;
  }
  scrollRegion(1);
}

void GridTerminal::reverseIndex() {
  pendingWrap_ = false;
  if (row_ != top_) {
    row_ = std::max(row_ - 1, 1);
    return;
  }
  scrollRegion(-1);
}

// SU (count > 0) and SD: the scroll region's rows move up or down, blank
// rows brought in; the cursor stays.
void GridTerminal::scrollRegion(int count) {
  // Capped at the region's height, so a larger count just blanks it. For region 2 to 5 and count
  // 1, rows 3 to 5 move to 2 to 4 and row 5 is blanked.
  const int n = std::min(std::abs(count), bottom_ - top_ + 1);
  const auto first = grid_.begin() + (top_ - 1) * columns_, end = grid_.begin() + bottom_ * columns_;
  const auto span = n * columns_;
  if (count > 0) {
    std::copy(first + span, end, first);
    std::fill(end - span, end, blankCell());
  } else {
    // Source and target overlap with the target further on, so the copy must run from the end or
    // it would overwrite rows not yet moved.
    std::copy_backward(first, end - span, end);
    std::fill(first, first + span, blankCell());
  }
}

// A parameter of 0 counts as left out, so CSI 0 A moves up one row just as CSI A does.
int GridTerminal::param(std::size_t i, int fallback) const {
  return i < params_.size() && params_[i] != 0 ? params_[i] : fallback;
}

void GridTerminal::csi(char final) {
  std::string body = sequence_;
  const bool isPrivate = !body.empty() && body.front() == '?';
  if (isPrivate) body.erase(0, 1);
  const bool spaced = !body.empty() && body.back() == ' ';
  if (spaced) body.pop_back();
  params_.clear();
  if (body.find_first_not_of("0123456789;") != std::string::npos) unexpected("CSI " + sequence_ + final);
  if (!body.empty()) {
    // Each ';' opens a new 0, so ";5" gives {0, 5} and "5;" gives {5, 0}. An empty body leaves
    // params_ empty, which some branches below tell apart from an explicit 0.
    params_.push_back(0);
    for (char ch : body) {
      if (ch == ';')
        params_.push_back(0);
      else
        params_.back() = params_.back() * 10 + (ch - '0');
    }
  }
  const std::string name = std::string(isPrivate ? "?" : "") + body + (spaced ? " " : "") + final;

  // Private and spaced forms are settled first, so the branches after the throw can test the final
  // byte alone.
  if (isPrivate && (final == 'h' || final == 'l') && !spaced) {
    privateMode(final == 'h');
  } else if (!isPrivate && spaced && final == 'q') {
    cursorShape_ = params_.empty() ? 0 : params_[0];
    modeLog_.push_back("q" + std::to_string(cursorShape_));
  } else if (isPrivate || spaced) {
    unexpected("CSI " + name);
  } else if (final == 'H') {
    // Positions off the screen are clamped: "99;200" on 25 by 80 goes to row 25, column 80. The
    // scroll region plays no part.
    row_ = std::clamp(param(0, 1), 1, rows_);
    column_ = std::clamp(param(1, 1), 1, columns_);
    pendingWrap_ = false;
  } else if (final >= 'A' && final <= 'D') {
    moveRelative(final, param(0, 1));
  } else if (final == 'K' && param(0, 0) <= 2) {
    const int how = param(0, 0);
    erase(how == 0 ? column_ : 1, how == 1 ? column_ : columns_);
  } else if ((final == 'h' || final == 'l') && params_.size() == 1 && params_[0] == 4) {
    insertMode_ = final == 'h';
  } else if (final == 'G') {
    column_ = std::clamp(param(0, 1), 1, columns_);
    pendingWrap_ = false;
  } else if (final == 'd') {
    row_ = std::clamp(param(0, 1), 1, rows_);
    pendingWrap_ = false;
  } else if (final == 'b') {
    // Repeats go through printable, so they wrap, scroll and insert like typed text. Before the
    // first printed character there is nothing to repeat and the loop does not run.
    for (int n = param(0, 1); n > 0 && lastGlyph_; --n) printable(*lastGlyph_);
  } else if (final == 'S' || final == 'T') {
    scrollRegion(final == 'S' ? param(0, 1) : -param(0, 1));
  } else if (final == 't' && !params_.empty() && (params_[0] == 22 || params_[0] == 23)) {
    // The window title saved and restored: nothing on the screen.
  } else if (final == '@' || final == 'P') {
    shiftCells(final == '@' ? param(0, 1) : -param(0, 1));
  } else if (final == 'L' || final == 'M') {
    shiftRows(final == 'L' ? param(0, 1) : -param(0, 1));
  } else if (final == 'X') {
    // Stops at the row's end: from column 79 of 80, a count of 5 erases 79 and 80.
    erase(column_, std::min(column_ + param(0, 1) - 1, columns_));
  } else if (final == 'm') {
    sgr();
  } else if (final == 'J' && params_.size() == 1 && params_[0] == 2) {
    blankGrid(grid_);
  } else if (final == 'J' && params_.size() <= 1 && param(0, 0) == 0) {
    erase(column_, columns_);
    for (int r = row_ + 1; r <= rows_; ++r)
      for (int c = 1; c <= columns_; ++c) cell(r, c) = blankCell();
  } else if (final == 'r') {
    // Left-out parameters mean the whole screen. A region needs at least two rows, and setting one
    // sends the cursor home.
    top_ = param(0, 1);
    bottom_ = param(1, rows_);
    if (top_ >= bottom_ || bottom_ > rows_) unexpected("scroll region " + body);
    row_ = 1, column_ = 1, pendingWrap_ = false;
    modeLog_.push_back("r" + body);
  } else {
    unexpected("CSI " + name);
  }
}

// CUU and CUD stop at the scroll region's edge when they start inside it,
// else at the screen's; CUF and CUB at the screen's sides.
void GridTerminal::moveRelative(char final, int n) {
  pendingWrap_ = false;
  // With region 5 to 20, going up 20 from row 10 stops at 5, while going up 9 from row 3 stops at
  // 1.
  if (final == 'A')
    row_ = std::max(row_ - n, row_ >= top_ ? top_ : 1);
  else if (final == 'B')
    row_ = std::min(row_ + n, row_ <= bottom_ ? bottom_ : rows_);
  else if (final == 'C')
    column_ = std::min(column_ + n, columns_);
  else
    column_ = std::max(column_ - n, 1);
}

// ICH (count > 0) and DCH: the cells from the cursor on move right or left,
// those that leave the row are lost and those brought in are blank in the
// pen's colours; the cursor stays.
void GridTerminal::shiftCells(int count) {
  pendingWrap_ = false;
  // Capped at the cells from the cursor to the row's end, which keeps the iterators below inside
  // this row.
  const int n = std::min(std::abs(count), columns_ - column_ + 1);
  const auto row = grid_.begin() + (row_ - 1) * columns_;
  const auto from = row + (column_ - 1), end = row + columns_;
  if (count > 0) {
    std::copy_backward(from, end - n, end);
    std::fill(from, from + n, blankCell());
  } else {
    std::copy(from + n, end, from);
    std::fill(end - n, end, blankCell());
  }
}

// IL (count > 0) and DL, inside the scroll region only: the rows from the
// cursor's to the region's bottom move down or up, blank rows brought in;
// the cursor goes to column 1.
void GridTerminal::shiftRows(int count) {
  pendingWrap_ = false;
  // Outside the region the rows and the column stay; just the pending wrap is gone.
  if (row_ < top_ || row_ > bottom_) return;
  column_ = 1;
  const int n = std::min(std::abs(count), bottom_ - row_ + 1);
  const auto first = grid_.begin() + (row_ - 1) * columns_, end = grid_.begin() + bottom_ * columns_;
  const auto span = n * columns_;
  if (count > 0) {
    std::copy_backward(first, end - span, end);
    std::fill(first, first + span, blankCell());
  } else {
    std::copy(first + span, end, first);
    std::fill(end - span, end, blankCell());
  }
}

// Erased cells take the pen's colours, as ED does; the cursor stays.
void GridTerminal::erase(int first, int last) {
  pendingWrap_ = false;
  for (int c = first; c <= last; ++c) cell(row_, c) = blankCell();
}

void GridTerminal::sgr() {
  // A bare CSI m means reset. Parameters apply left to right, so "0;31" resets the pen and then
  // sets the foreground.
  if (params_.empty()) params_.push_back(0);
  for (int p : params_) {
    if (p == 0)
      pen_ = GridCell{};
    else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97) || p == 39)
      pen_.foreground = p;
    else if ((p >= 40 && p <= 47) || p == 49)
      pen_.background = p;
    else if (p == 5 || p == 25)
      pen_.blink = p == 5;
    else
      unexpected("SGR " + std::to_string(p));
  }
}

void GridTerminal::privateMode(bool on) {
  for (int p : params_) {
    // Logged before it is acted on, so a mode this terminal ignores, or one already set, is in the
    // log too.
    if (p != 2026) modeLog_.push_back("?" + std::to_string(p) + (on ? "h" : "l"));
    if (p == 1049) {
      // Without this check a second "on" would overwrite saved_ with the alternate screen's
      // contents and lose the main one.
      if (on == alternate_ || !kind_.alternateScreen) continue;
      if (on) {
        saved_ = grid_;
        mainRow_ = row_, mainColumn_ = column_;
        blankGrid(grid_);
      } else {
        // Brings back cells and cursor; the pen carries over from the alternate screen.
        grid_ = saved_;
        row_ = mainRow_, column_ = mainColumn_;
      }
      alternate_ = on;
    } else if (p == 7) {
      autowrap_ = on;
    } else if (p == 12) {
      // The cursor's blinking: not kept.
    } else if (p == 25) {
      cursorVisible_ = on;
    } else if (p == 2004) {
      // Bracketed paste marks only what the keyboard sends; nothing to show.
    } else if (p == 2026) {
      // An end outside a frame is harmless, and the emergency restore writes
      // one blind.
      if (sync_ && on) unexpected("nested synchronized update");
      sync_ = on;
    } else {
      unexpected("private mode " + std::to_string(p));
    }
  }
}

}  // namespace pavis::testing

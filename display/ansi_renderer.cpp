// Sequences a frame holds (CSI is ESC [, ESC is 0x1B):
//   CSI ? 2026 h ... CSI ? 2026 l   around a frame of more than one update
//                                   (text that flows on row after row,
//                                   scrolling as it goes, is one)
//   CSI r;c H / CSI r H / CSI H     cursor position, where the cursor is
//                                   unknown or a relative move is longer
//   CR, BS, CSI n C / D / A / B,    relative moves (see cursor_moves.h)
//   CR LF
//   CSI K                           erase to the end of the row
//   CSI n @ / CSI n P               insert / delete n cells, the row's
//                                   text after them moved (only where
//                                   the terminal has them)
//   CSI n L                         at row 1: rows moved down n, where
//                                   the terminal has it
//   CSI n X                         erase n cells, the cursor kept
//   CSI Ps;...;Ps m                 colours: 30-37 and 90-97 foreground,
//                                   40-47 background, 5 / 25 blink on / off
//   CSI 2 J                         erase the screen (clear, redraw, notice)
//   CSI 1;24 r                      the scroll region again, on a redraw
//                                   after a resize
//   CR LF at row 24                 scroll rows 1-24 up by one, the row
//                                   brought in drawn right after it
//   CSI ? 25 h / l                  cursor shown / hidden
//   CSI 4 SP q / CSI 2 SP q         underline / block cursor
// Without colours no SGR, and no CSI X.
// Text goes out as each cell's code page 437 glyph in the terminal's
// character set (see charset.h), so no byte on the screen reaches the
// terminal as a control character.

#include "display/ansi_renderer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "console/cp437.h"
#include "display/ansi_codes.h"

namespace pavis {

using namespace ansi;

namespace {

constexpr std::array<int, 8> kBackgroundSgr = {40, 44, 42, 46, 41, 45, 43, 47};
constexpr int kBlinkOn = 5, kBlinkOff = 25;

constexpr std::string_view kEraseScreen = "\x1b[2J";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::array<std::string_view, 2> kShapeSequence = {"\x1b[4 q",   // Underline
                                                            "\x1b[2 q"};  // Block

constexpr std::string_view kEraseLine = "\x1b[K";

// Unchanged cells between two changed ones are rewritten when that is no
// longer than moving the cursor over them (CSI n C).
constexpr int kMergeGap = 3;

bool isBlank(Cell cell) { return cp437::showsBlank(cell.ch); }

// Two cells as a player sees them: of a blank only its background shows.
bool looksAlike(Cell a, Cell b) {
  if (isBlank(a) || isBlank(b)) return isBlank(a) && isBlank(b) && backgroundOf(a.attr) == backgroundOf(b.attr);
  return a == b;
}

// The attribute (its background is what counts) that most blank cells have:
// the best colours to erase with.
std::uint8_t commonBlankAttribute(const Screen& screen) {
  std::array<int, 8> counts{};
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      if (isBlank(screen.at(r, c))) ++counts[static_cast<std::size_t>(backgroundOf(screen.at(r, c).attr))];
  const auto most = std::max_element(counts.begin(), counts.end());
  return attribute(7, static_cast<int>(most - counts.begin()));
}

// Where the blanks that end a row begin, all of one background; 81 when the
// row ends in a glyph. `cells` are the row's 80, column 1 first.
int blankTailStart(const Cell* cells) {
  const Cell last = cells[kColumns - 1];
  if (!isBlank(last)) return kColumns + 1;
  int c = kColumns;
  while (c > 1 && looksAlike(cells[c - 2], last)) --c;
  return c;
}

// The end of the blanks that start at `first`, all of one background, no
// further than `last`.
int blankStretchEnd(const Cell* cells, int first, int last) {
  int c = first;
  while (c < last && looksAlike(cells[c], cells[first - 1])) ++c;
  return c;
}

// A move made of CR and LF alone (or none) goes on from where the text
// stopped, to the start of a row below, the way printed text flows.
bool flowsOn(std::string_view move) { return move.find_first_not_of("\r\n") == std::string_view::npos; }

}  // namespace

void AnsiRenderer::taken() {
  regionSet_ = true;
  shadowValid_ = false;
  cursorShown_ = false;
  at_.reset();
}

void AnsiRenderer::clearing() {
  pendingClear_ = true;
  pendingScrolls_ = 0;  // what they would move is about to be blanked
}

void AnsiRenderer::screenLost() {
  shadowValid_ = false;
  regionSet_ = false;
}

void AnsiRenderer::terminalLost() {
  screenLost();
  sgr_.reset();
  shape_.reset();
  at_.reset();
  cursorShown_ = false;
}

std::string_view AnsiRenderer::frame(const Screen& screen, const CursorView& cursor, int rows) {
  beginFrame();
  shownRows_ = rows;
  if (!shadowValid_)
    redrawWhole(screen);
  else if (pendingClear_)
    eraseTo(commonBlankAttribute(screen));
  else
    moveRows(screen);
  pendingClear_ = false;
  pendingScrolls_ = 0;
  drawChanges(screen);
  updateCursor(cursor);
  return endFrame();
}

std::string_view AnsiRenderer::notice(std::initializer_list<std::string_view> lines) {
  beginFrame();
  setAttribute(7);
  out_ += kEraseScreen;
  int row = 1;
  for (const std::string_view line : lines) {
    moveTo(row, 1);
    out_ += line;
    at_ = CursorPlace{row, 1 + static_cast<int>(line.size())};
    ++row;
  }
  hideCursor();
  at_.reset();
  pieces_ += 2;
  flowing_ = false;
  shadowValid_ = false;
  pendingClear_ = false;
  pendingScrolls_ = 0;
  return endFrame();
}

CursorView AnsiRenderer::asShown(const CursorView& cursor) const {
  return CursorView{cursor.row, cursor.column, cursorShown_, shape_.value_or(cursor.shape)};
}

std::string AnsiRenderer::cursorTo(int row, int column) {
  out_.clear();
  moveTo(row, column);
  return out_;
}

void AnsiRenderer::redrawWhole(const Screen& screen) {
  if (!regionSet_) out_ += kScrollRegion;  // a resize may have reset it; it homes the cursor
  regionSet_ = true;
  at_.reset();
  eraseTo(commonBlankAttribute(screen));
  shadowValid_ = true;
}

// ED and the LF scroll fill with the current background, so the shadow's
// blanks take the colours in force.
void AnsiRenderer::eraseTo(std::uint8_t attr) {
  setBackground(attr);
  out_ += kEraseScreen;
  ++pieces_;
  flowing_ = false;  // what is drawn next must not show on the blank screen alone
  for (int r = 1; r <= kRows; ++r) shadow_.fillRow(r, Cell{' ', *sgr_});
}

// Text printed again that the screen already shows higher up (a menu
// asked again, say) scrolls it off, and prints it anew: moved down instead,
// or left where it is, the rows are already there. Each count of rows (0
// too) that brings at least three rows with text to where the model shows
// them is tried.
void AnsiRenderer::moveRows(const Screen& screen) {
  if (!look_.insertDelete || pendingScrolls_ == 0) return applyScrolls(screen);
  constexpr int kLeastRowsKept = 3;
  auto rowsKept = [&](int down) {
    int kept = 0;
    for (int r = down + 1; r <= kScrollBottom; ++r) {
      const Cell* cells = &screen.at(r, 1);
      if (blankTailStart(cells) > 1 && std::equal(cells, cells + kColumns, &shadow_.at(r - down, 1), looksAlike))
        ++kept;
    }
    return kept;
  };
  std::size_t best = trialBytes(1, kRows, [&] {
    applyScrolls(screen);
    drawChanges(screen);
  });
  std::optional<int> bestDown;
  for (int down = 0; down < kScrollBottom; ++down) {
    if (rowsKept(down) < kLeastRowsKept) continue;
    const std::size_t bytes = trialBytes(1, kRows, [&] {
      insertRows(down);
      drawChanges(screen);
    });
    if (bytes < best) best = bytes, bestDown = down;
  }
  if (bestDown)
    insertRows(*bestDown);
  else
    applyScrolls(screen);
}

// IL takes the colours in force for the rows it brings in, and leaves the
// cursor in column 1. None, and the rows stay as they are.
void AnsiRenderer::insertRows(int count) {
  if (count == 0) return;
  beginPiece(moveTo(kScrollTop, 1));
  out_ += countedCsi(count, 'L');
  for (int r = kScrollBottom; r > count; --r) std::copy_n(&shadow_.at(r - count, 1), kColumns, &shadow_.at(r, 1));
  for (int r = 1; r <= count; ++r) shadow_.fillRow(r, Cell{' ', *sgr_});
  at_ = CursorPlace{kScrollTop, 1};
}

// The rows that stay take their changes where they stand before the
// scroll; then each row scrolled in is drawn right after the LF that brings
// it in, where the cursor already stands, so the text flows down as printed.
void AnsiRenderer::applyScrolls(const Screen& screen) {
  if (pendingScrolls_ == 0) return;
  const int count = std::min(pendingScrolls_, kScrollBottom);
  const int kept = kScrollBottom - count;
  for (int r = 1; r <= kept; ++r) drawRowChanges(&screen.at(r, 1), r + count);
  for (int r = kept + 1; r <= kScrollBottom; ++r) {
    // A row scrolled in most likely ends in the blanks of the scroll.
    scrollOnce(screen.at(r, kColumns).attr);
    drawRowChanges(&screen.at(r, 1), kScrollBottom);
  }
}

// LF only after CR: a terminal in newline mode takes LF alone for CR LF.
void AnsiRenderer::scrollOnce(std::uint8_t attr) {
  setBackground(attr);
  beginPiece(moveTo(kScrollBottom, 1));
  out_ += '\n';
  shadow_.scrollUp(Cell{' ', *sgr_});
}

void AnsiRenderer::drawChanges(const Screen& screen) {
  for (int r = 1; r <= shownRows_; ++r) drawRowChanges(&screen.at(r, 1), r);
}

// Text typed or deleted inside a line moves the rest of it: where the
// terminal can move it too, the row's text from the first change is tried
// moved by each count that lands its first glyph right, and the fewest
// bytes are sent.
void AnsiRenderer::drawRowChanges(const Cell* cells, int row) {
  if (!look_.insertDelete || !sgr_) return drawRowCells(cells, row);
  int first = 1;
  while (first <= kColumns && looksAlike(cells[first - 1], shadow_.at(row, first))) ++first;
  if (first > kColumns) return;
  std::size_t best = trialBytes(row, row, [&] { drawRowCells(cells, row); });
  int bestShift = 0;
  for (int count = 1; first + count <= kColumns; ++count) {
    for (const int shift : {count, -count}) {
      const Cell wanted = cells[shift > 0 ? first + count - 1 : first - 1];
      const Cell landed = shadow_.at(row, shift > 0 ? first : first + count);
      if (isBlank(wanted) || !looksAlike(landed, wanted)) continue;
      const std::size_t bytes = trialBytes(row, row, [&] {
        shiftCells(row, first, shift);
        drawRowCells(cells, row);
      });
      if (bytes < best) best = bytes, bestShift = shift;
    }
  }
  if (bestShift != 0) shiftCells(row, first, bestShift);
  drawRowCells(cells, row);
}

std::size_t AnsiRenderer::trialBytes(int first, int last, const std::function<void()>& draw) {
  const std::size_t mark = out_.size();
  const auto at = at_;
  const auto sgr = sgr_;
  const int pieces = pieces_;
  const bool flowing = flowing_;
  std::array<Cell, kRows * kColumns> shown;
  for (int r = first; r <= last; ++r) std::copy_n(&shadow_.at(r, 1), kColumns, &shown[(r - 1) * kColumns]);
  draw();
  std::size_t bytes = out_.size() - mark;
  if (pieces <= 1 && pieces_ > 1) bytes += kSyncBegin.size() + kSyncEnd.size();
  out_.resize(mark);
  at_ = at, sgr_ = sgr, pieces_ = pieces, flowing_ = flowing;
  for (int r = first; r <= last; ++r) std::copy_n(&shown[(r - 1) * kColumns], kColumns, &shadow_.at(r, 1));
  return bytes;
}

// The cells moved in or out take the colours in force. The shift and the
// text drawn where it stands are one update, as a terminal's own insert
// mode shows them.
void AnsiRenderer::shiftCells(int row, int column, int count) {
  beginPiece(moveTo(row, column));
  out_ += countedCsi(std::abs(count), count > 0 ? '@' : 'P');
  Cell* cells = &shadow_.at(row, 1);
  const Cell blank{' ', *sgr_};
  const int moved = std::abs(count);
  if (count > 0) {
    std::copy_backward(cells + column - 1, cells + kColumns - moved, cells + kColumns);
    std::fill_n(cells + column - 1, moved, blank);
  } else {
    std::copy(cells + column - 1 + moved, cells + kColumns, cells + column - 1);
    std::fill(cells + kColumns - moved, cells + kColumns, blank);
  }
}

// The changed cells of a row in runs, a short gap of unchanged ones drawn
// over; changes within the row's trailing blanks erased with EL where that
// is shorter than writing them.
void AnsiRenderer::drawRowCells(const Cell* cells, int row) {
  auto differs = [&](int c) { return !looksAlike(cells[c - 1], shadow_.at(row, c)); };
  int lastChange = kColumns;
  while (lastChange >= 1 && !differs(lastChange)) --lastChange;
  if (lastChange == 0) return;
  int eraseFrom = blankTailStart(cells);
  while (eraseFrom <= lastChange && !differs(eraseFrom)) ++eraseFrom;
  const bool eraseTail = lastChange - eraseFrom + 1 > static_cast<int>(kEraseLine.size());
  const int drawUpTo = eraseTail ? eraseFrom - 1 : lastChange;
  for (int c = 1; c <= drawUpTo; ++c) {
    if (!differs(c)) continue;
    int last = c;
    for (int k = c + 1; k <= drawUpTo && k - last <= kMergeGap + 1; ++k)
      if (differs(k)) last = k;
    drawRun(cells, row, c, last);
    c = last;
  }
  if (eraseTail) eraseLine(row, eraseFrom, cells[kColumns - 1].attr);
}

void AnsiRenderer::drawRun(const Cell* cells, int row, int first, int last) {
  beginPiece(moveTo(row, first));
  for (int c = first; c <= last; ++c) {
    const Cell cell = cells[c - 1];
    if (isBlank(cell)) {
      const int end = blankStretchEnd(cells, c, last);
      drawBlanks(row, c, end, last, cell.attr);
      c = end;
      continue;
    }
    setAttribute(cell.attr);
    appendGlyph(out_, look_.charset, cell.ch);
    shadow_.at(row, c) = cell;
    stepRight(row, c);
  }
}

// ECH leaves the cursor where it was: where the run goes on, a move past the
// erased cells follows.
void AnsiRenderer::drawBlanks(int row, int first, int end, int last, std::uint8_t attr) {
  setBackground(attr);
  const Cell blank{' ', *sgr_};
  const int count = end - first + 1;
  const std::string erase = eraseCellsBytes(count);
  const std::string skip = end < last ? cursorMove(CursorPlace{row, first}, {row, end + 1}) : "";
  if (erase.size() + skip.size() < static_cast<std::size_t>(count)) {
    out_ += erase;
    out_ += skip;
    shadow_.fillCells(row, first, end, blank);
    if (end < last) at_ = CursorPlace{row, end + 1};
    return;
  }
  for (int c = first; c <= end; ++c) {
    out_ += ' ';
    shadow_.at(row, c) = blank;
    stepRight(row, c);
  }
}

// Autowrap is off, and terminals disagree on where a glyph written in the
// last column leaves the cursor: it is placed anew before it is needed.
void AnsiRenderer::stepRight(int row, int column) {
  if (column < kColumns)
    at_ = CursorPlace{row, column + 1};
  else
    at_.reset();
}

void AnsiRenderer::eraseLine(int row, int first, std::uint8_t attr) {
  beginPiece(moveTo(row, first));
  setBackground(attr);
  out_ += kEraseLine;
  shadow_.fillCells(row, first, kColumns, Cell{' ', *sgr_});
}

void AnsiRenderer::setAttribute(std::uint8_t attr) {
  if (sgr_ == attr) return;
  if (!look_.colour) {  // the terminal's own colours show every attribute alike
    sgr_ = attr;
    return;
  }
  std::array<int, 3> params{};
  std::size_t n = 0;
  if (!sgr_ || foregroundOf(*sgr_) != foregroundOf(attr)) params[n++] = kForegroundSgr[foregroundOf(attr)];
  if (!sgr_ || backgroundOf(*sgr_) != backgroundOf(attr)) params[n++] = kBackgroundSgr[backgroundOf(attr)];
  if (!sgr_ || blinks(*sgr_) != blinks(attr)) params[n++] = blinks(attr) ? kBlinkOn : kBlinkOff;
  out_ += "\x1b[";
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) out_ += ';';
    appendNumber(out_, params[i]);
  }
  out_ += 'm';
  sgr_ = attr;
}

void AnsiRenderer::setBackground(std::uint8_t attr) {
  if (sgr_ && backgroundOf(*sgr_) == backgroundOf(attr)) return;
  setAttribute(sgr_ ? static_cast<std::uint8_t>((*sgr_ & ~0x70) | (attr & 0x70)) : attr);
}

// The cursor moves, or writes again a few cells the terminal already shows
// where that is shorter: from where it stands, or from the row's start.
bool AnsiRenderer::moveTo(int row, int column) {
  const CursorPlace to{row, column};
  std::string best = cursorMove(at_, to);
  bool flows = flowsOn(best);
  auto consider = [&](CursorPlace via) {
    if (via.column >= column || column - via.column > kMergeGap) return;
    const std::optional<std::string> cells = shownCells(row, via.column, column);
    if (!cells) return;
    const std::string move = cursorMove(at_, via);
    if (move.size() + cells->size() >= best.size()) return;
    best = move + *cells;
    flows = flowsOn(move);
  };
  if (at_ && at_->row == row) consider(*at_);
  consider(CursorPlace{row, 1});
  out_ += best;
  at_ = to;
  return flows;
}

// The bytes of the cells first to last-1 as the terminal shows them, if the
// colours in force draw them so.
std::optional<std::string> AnsiRenderer::shownCells(int row, int first, int last) const {
  if (!sgr_) return std::nullopt;
  std::string bytes;
  for (int c = first; c < last; ++c) {
    const Cell cell = shadow_.at(row, c);
    if (!looksAlike(cell, Cell{cell.ch, *sgr_})) return std::nullopt;
    appendGlyph(bytes, look_.charset, cell.ch);
  }
  return bytes;
}

void AnsiRenderer::updateCursor(const CursorView& cursor) {
  if (!cursor.visible) {
    hideCursor();
    return;
  }
  if (shape_ != cursor.shape) {
    out_ += kShapeSequence[static_cast<std::size_t>(cursor.shape)];
    shape_ = cursor.shape;
  }
  moveTo(cursor.row, cursor.column);
  if (!cursorShown_) {
    out_ += kShowCursor;
    cursorShown_ = true;
  }
}

void AnsiRenderer::hideCursor() {
  if (!cursorShown_) return;
  out_ += kHideCursor;
  cursorShown_ = false;
}

void AnsiRenderer::beginFrame() {
  out_.assign(kSyncBegin);
  pieces_ = 0;
  flowing_ = false;
}

void AnsiRenderer::beginPiece(bool flows) {
  if (!flowing_ || !flows) ++pieces_;
  flowing_ = true;
}

// A single update goes out as it is, and so does text that flows on from
// the cursor row after row (every state a terminal may show on the way is
// the text partly printed); more are one synchronized frame, so the
// terminal never shows half of them.
std::string_view AnsiRenderer::endFrame() {
  if (pieces_ > 1) {
    out_ += kSyncEnd;
    return out_;
  }
  return std::string_view(out_).substr(kSyncBegin.size());
}

}  // namespace pavis

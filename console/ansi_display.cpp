// Sequences this display writes (CSI is ESC [, ESC is 0x1B):
//   open:   CSI ? 1049 h   alternate screen          (undo CSI ? 1049 l)
//           CSI ? 7 l      autowrap off, so the last cell never scrolls
//                                                    (undo CSI ? 7 h)
//           CSI 1;24 r     scroll region rows 1-24   (undo ESC 7 CSI r ESC 8:
//                          whole screen, cursor kept where close put it)
//           CSI ? 25 l     cursor hidden             (undo CSI 0 SP q, CSI ? 25 h)
//           CSI ? 2004 h   bracketed paste, so that a pasted line end is
//                          text and not Enter        (undo CSI ? 2004 l)
//           and at the very end CSI 0 m, the terminal's default colours.
//   close:  CSI H before the undo (where there is no alternate screen, the
//           game's own screen is written over from the top), then CSI J,
//           and the last screen's rows once more on the terminal's own
//           screen: glyphs, CSI Ps;40 m (foreground, black, 5 / 25 for
//           blink) where the colour changes (the black only at first),
//           CSI Pn X to blank the rest of the 80 columns in black, CR LF
//           after each row, CSI 0 m before the last one.
//   show:   CSI ? 2026 h ... CSI ? 2026 l   around a show of more than one update
//                                           (text that flows on row after row,
//                                           scrolling as it goes, is one)
//           CSI r;c H / CSI r H / CSI H     cursor position, where the cursor is
//                                           unknown or a relative move is longer
//           CR, BS, CSI n C / D / A / B,    relative moves (see cursor_moves.h)
//           CR LF
//           CSI K                           erase to the end of the row
//           CSI n @ / CSI n P               insert / delete n cells, the row's
//                                           text after them moved (only where
//                                           the terminal has them)
//           CSI n L                         at row 1: rows moved down n, where
//                                           the terminal has it
//           CSI n X                         erase n cells, the cursor kept
//           CSI Ps;...;Ps m                 colours: 30-37 and 90-97 foreground,
//                                           40-47 background, 5 / 25 blink on / off
//           CSI 2 J                         erase the screen (clear, redraw)
//           CSI 1;24 r                      the scroll region again, on a redraw
//                                           after a resize
//           CR LF at row 24                 scroll rows 1-24 up by one, the row
//                                           brought in drawn right after it
//           CSI ? 25 h / l                  cursor shown / hidden
//           CSI 4 SP q / CSI 2 SP q         underline / block cursor
//   bell:   BEL
//   fatal signal, stop:  CSI ? 2026 l (a frame left open is closed), then
//           the undo of every mode, newest first; continue: the modes of
//           open again, and the whole screen redrawn.
// Without colours (NO_COLOR) no SGR but the final CSI 0 m, and no CSI X.
// Text goes out as each cell's code page 437 glyph in the terminal's
// character set (see charset.h), so no byte on the screen reaches the
// terminal as a control character.

#include "console/ansi_display.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>

#include "console/cp437.h"

namespace pavis {
namespace {

// PC colour order (bit 0 blue, bit 2 red) to ANSI order (bit 0 red, bit 2 blue).
constexpr std::array<int, 16> kForegroundSgr = {30, 34, 32, 36, 31, 35, 33, 37,
                                                90, 94, 92, 96, 91, 95, 93, 97};
constexpr std::array<int, 8> kBackgroundSgr = {40, 44, 42, 46, 41, 45, 43, 47};
constexpr int kBlinkOn = 5, kBlinkOff = 25;

constexpr std::string_view kSyncBegin = "\x1b[?2026h";
constexpr std::string_view kSyncEnd = "\x1b[?2026l";
constexpr std::string_view kEraseScreen = "\x1b[2J";
constexpr std::string_view kEraseBelow = "\x1b[J";
constexpr std::string_view kScrollRegion = "\x1b[1;24r";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::array<std::string_view, 2> kShapeSequence = {"\x1b[4 q",   // Underline
                                                            "\x1b[2 q"};  // Block

// A window of 24 rows plays the whole game: row 25 (the labels) is shown
// only when the window has it.
constexpr TerminalSize kSmallest{kScrollBottom, kColumns};

constexpr std::string_view kEraseLine = "\x1b[K";

// Unchanged cells between two changed ones are rewritten when that is no
// longer than moving the cursor over them (CSI n C).
constexpr int kMergeGap = 3;

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

bool isBlank(Cell cell) { return cp437::showsBlank(cell.ch); }

// Two cells as a player sees them: of a blank only its background shows.
bool looksAlike(Cell a, Cell b) {
  if (isBlank(a) || isBlank(b))
    return isBlank(a) && isBlank(b) && backgroundOf(a.attr) == backgroundOf(b.attr);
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

// CSI n final, the 1 left out as the default it is.
std::string countedCsi(int count, char final) {
  std::string out = "\x1b[";
  if (count != 1) out += std::to_string(count);
  out += final;
  return out;
}

std::string eraseCellsBytes(int count) { return countedCsi(count, 'X'); }

}  // namespace

AnsiDisplay::AnsiDisplay(ByteSink& sink, SizeQuery size, AnsiLook look)
    : sink_(sink), size_(std::move(size)), look_(look) {}

void AnsiDisplay::open() {
  if (open_) return;
  std::string out;
  modes_.push(out, "", "\x1b[0m");
  modes_.push(out, "\x1b[?1049h", "\x1b[?1049l");
  modes_.push(out, "\x1b[?7l", "\x1b[?7h");
  modes_.push(out, kScrollRegion, "\x1b" "7\x1b[r\x1b" "8");
  modes_.push(out, kHideCursor, "\x1b[0 q\x1b[?25h");
  modes_.push(out, "\x1b[?2004h", "\x1b[?2004l");
  if (tellRestore_) tellRestore_(restoreBytes());
  sink_.write(out);
  open_ = true;
  regionSet_ = true;
  shadowValid_ = false;
  cursorShown_ = false;
  at_.reset();
}

void AnsiDisplay::scrolling(const Screen&) { ++pendingScrolls_; }

void AnsiDisplay::clearing(const Screen&) {
  pendingClear_ = true;
  pendingScrolls_ = 0;  // what they would move is about to be blanked
}

// The terminal may have cut or reflowed what it showed, the notice included.
void AnsiDisplay::resized() {
  shadowValid_ = false;
  regionSet_ = false;
  noticeShown_ = false;
}

void AnsiDisplay::show(const Screen& screen, const CursorView& cursor) {
  if (!open_) return;
  beginFrame();
  if (windowFits()) {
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
  }
  flushFrame();
}

std::string AnsiDisplay::restoreBytes() const { return std::string(kSyncEnd) + modes_.undoBytes(); }

void AnsiDisplay::resume() {
  if (!open_) return;
  sink_.write(modes_.redoBytes());
  resized();
  sgr_.reset();
  shape_.reset();
  at_.reset();
  cursorShown_ = false;
}

void AnsiDisplay::bell() { sink_.write("\a"); }

void AnsiDisplay::close(const Screen& screen, const CursorView& cursor) {
  if (!open_) return;
  // The last changes, the cursor left as it is.
  show(screen, CursorView{cursor.row, cursor.column, cursorShown_, shape_.value_or(cursor.shape)});
  moveTo(1, 1);
  out_ += modes_.popAll();
  copyToMainScreen(screen, cursor);
  sink_.write(out_);
  out_.clear();
  open_ = false;
  if (tellRestore_) tellRestore_("");
}

// The alternate screen goes away with the run, and with it the last thing
// the player read: the end screen's score, or a break. So its rows are
// written once more on the terminal's own screen, from the first row with
// text to the cursor, in their colours on the game's black (bright text on
// a light theme's background would not read). A terminal that has no
// alternate screen still shows the game's screen: the cursor stands at its
// top, and what the copy does not cover is erased.
void AnsiDisplay::copyToMainScreen(const Screen& screen, const CursorView& cursor) {
  auto lastText = [&screen](int row) {
    int c = kColumns;
    while (c >= 1 && screen.at(row, c).ch == ' ') --c;
    return c;
  };
  int first = 1, last = std::min(cursor.column > 1 ? cursor.row : cursor.row - 1, kScrollBottom);
  while (first <= last && lastText(first) == 0) ++first;
  while (last >= first && lastText(last) == 0) --last;
  out_ += kEraseBelow;
  CopyPen pen;  // the undo left the terminal's default colours
  for (int r = first; r <= last; ++r) copyRow(screen, r, lastText(r), pen, r == last);
}

// The row's text in its colours on black and the rest of its 80 columns
// blanked in black; the colours set only where they change, the black kept
// from row to row (a row a scroll uncovers is blanked in black, then
// written over). The last line end is in the default colours, so the rows
// after the copy take them. Without colours, the text alone.
void AnsiDisplay::copyRow(const Screen& screen, int row, int end, CopyPen& pen, bool lastRow) {
  for (int c = 1; c <= end; ++c) {
    const Cell cell = screen.at(row, c);
    const int look = foregroundOf(cell.attr) | (blinks(cell.attr) ? 16 : 0);
    if (look_.colour && pen.look != look && (cell.ch != ' ' || !pen.look)) setCopyPen(cell.attr, look, pen);
    appendGlyph(out_, look_.charset, cell.ch);
  }
  if (!look_.colour) {
    out_ += "\r\n";
    return;
  }
  if (!pen.black) out_ += "\x1b[40m";
  pen.black = true;
  if (end < kColumns) out_ += eraseCellsBytes(kColumns - end);
  out_ += lastRow ? "\x1b[0m\r\n" : "\r\n";
}

// The foreground, the black until it is set, and blink where it changes.
void AnsiDisplay::setCopyPen(std::uint8_t attr, int look, CopyPen& pen) {
  const bool wasBlinking = pen.look && (*pen.look & 16) != 0;
  out_ += "\x1b[";
  appendNumber(out_, kForegroundSgr[foregroundOf(attr)]);
  if (!pen.black) out_ += ";40";
  if (blinks(attr) != wasBlinking) out_ += blinks(attr) ? ";5" : ";25";
  out_ += 'm';
  pen = CopyPen{true, look};
}

bool AnsiDisplay::windowFits() {
  const TerminalSize size = size_();
  if (size != lastSize_) {
    if (lastSize_) resized();  // the first size is no change
    lastSize_ = size;
  }
  if (size.rows >= kSmallest.rows && size.columns >= kSmallest.columns) {
    noticeShown_ = false;
    shownRows_ = std::min(size.rows, kRows);
    return true;
  }
  if (!noticeShown_) drawNotice(size);
  return false;
}

void AnsiDisplay::drawNotice(const TerminalSize& size) {
  auto bySize = [](const char* lead, const TerminalSize& s, const char* tail) {
    return lead + std::to_string(s.columns) + " x " + std::to_string(s.rows) + tail;
  };
  const std::string lines[] = {bySize("PAVIS 3 needs ", kSmallest, ","),
                               bySize("this window is ", size, ".")};
  setAttribute(7);
  out_ += kEraseScreen;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    const int row = static_cast<int>(i) + 1;
    moveTo(row, 1);
    out_ += lines[i];
    at_ = CursorPlace{row, 1 + static_cast<int>(lines[i].size())};
  }
  hideCursor();
  at_.reset();
  pieces_ += 2;
  flowing_ = false;
  noticeShown_ = true;
  shadowValid_ = false;
  pendingClear_ = false;
  pendingScrolls_ = 0;
}

void AnsiDisplay::redrawWhole(const Screen& screen) {
  if (!regionSet_) out_ += kScrollRegion;  // a resize may have reset it; it homes the cursor
  regionSet_ = true;
  at_.reset();
  eraseTo(commonBlankAttribute(screen));
  shadowValid_ = true;
}

// ED and the LF scroll fill with the current background, so the shadow's
// blanks take the colours in force.
void AnsiDisplay::eraseTo(std::uint8_t attr) {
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
void AnsiDisplay::moveRows(const Screen& screen) {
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
void AnsiDisplay::insertRows(int count) {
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
void AnsiDisplay::applyScrolls(const Screen& screen) {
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
void AnsiDisplay::scrollOnce(std::uint8_t attr) {
  setBackground(attr);
  beginPiece(moveTo(kScrollBottom, 1));
  out_ += '\n';
  shadow_.scrollUp(Cell{' ', *sgr_});
}

void AnsiDisplay::drawChanges(const Screen& screen) {
  for (int r = 1; r <= shownRows_; ++r) drawRowChanges(&screen.at(r, 1), r);
}

// Text typed or deleted inside a line moves the rest of it: where the
// terminal can move it too, the row's text from the first change is tried
// moved by each count that lands its first glyph right, and the fewest
// bytes are sent.
void AnsiDisplay::drawRowChanges(const Cell* cells, int row) {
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

std::size_t AnsiDisplay::trialBytes(int first, int last, const std::function<void()>& draw) {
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
void AnsiDisplay::shiftCells(int row, int column, int count) {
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
void AnsiDisplay::drawRowCells(const Cell* cells, int row) {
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

void AnsiDisplay::drawRun(const Cell* cells, int row, int first, int last) {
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
void AnsiDisplay::drawBlanks(int row, int first, int end, int last, std::uint8_t attr) {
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
void AnsiDisplay::stepRight(int row, int column) {
  if (column < kColumns) at_ = CursorPlace{row, column + 1};
  else at_.reset();
}

void AnsiDisplay::eraseLine(int row, int first, std::uint8_t attr) {
  beginPiece(moveTo(row, first));
  setBackground(attr);
  out_ += kEraseLine;
  shadow_.fillCells(row, first, kColumns, Cell{' ', *sgr_});
}

void AnsiDisplay::setAttribute(std::uint8_t attr) {
  if (sgr_ == attr) return;
  if (!look_.colour) {  // the terminal's own colours show every attribute alike
    sgr_ = attr;
    return;
  }
  std::array<int, 3> params{};
  std::size_t n = 0;
  if (!sgr_ || foregroundOf(*sgr_) != foregroundOf(attr))
    params[n++] = kForegroundSgr[foregroundOf(attr)];
  if (!sgr_ || backgroundOf(*sgr_) != backgroundOf(attr))
    params[n++] = kBackgroundSgr[backgroundOf(attr)];
  if (!sgr_ || blinks(*sgr_) != blinks(attr)) params[n++] = blinks(attr) ? kBlinkOn : kBlinkOff;
  out_ += "\x1b[";
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) out_ += ';';
    appendNumber(out_, params[i]);
  }
  out_ += 'm';
  sgr_ = attr;
}

void AnsiDisplay::setBackground(std::uint8_t attr) {
  if (sgr_ && backgroundOf(*sgr_) == backgroundOf(attr)) return;
  setAttribute(sgr_ ? static_cast<std::uint8_t>((*sgr_ & ~0x70) | (attr & 0x70)) : attr);
}

// The cursor moves, or writes again a few cells the terminal already shows
// where that is shorter: from where it stands, or from the row's start.
bool AnsiDisplay::moveTo(int row, int column) {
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
std::optional<std::string> AnsiDisplay::shownCells(int row, int first, int last) const {
  if (!sgr_) return std::nullopt;
  std::string bytes;
  for (int c = first; c < last; ++c) {
    const Cell cell = shadow_.at(row, c);
    if (!looksAlike(cell, Cell{cell.ch, *sgr_})) return std::nullopt;
    appendGlyph(bytes, look_.charset, cell.ch);
  }
  return bytes;
}

void AnsiDisplay::updateCursor(const CursorView& cursor) {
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

void AnsiDisplay::hideCursor() {
  if (!cursorShown_) return;
  out_ += kHideCursor;
  cursorShown_ = false;
}

void AnsiDisplay::beginFrame() {
  out_.assign(kSyncBegin);
  pieces_ = 0;
  flowing_ = false;
}

void AnsiDisplay::beginPiece(bool flows) {
  if (!flowing_ || !flows) ++pieces_;
  flowing_ = true;
}

// A single update goes out as it is, and so does text that flows on from
// the cursor row after row (every state a terminal may show on the way is
// the text partly printed); more are one synchronized frame, so the
// terminal never shows half of them.
void AnsiDisplay::flushFrame() {
  std::string_view frame = out_;
  if (pieces_ > 1) {
    out_ += kSyncEnd;
    frame = out_;
  } else {
    frame.remove_prefix(kSyncBegin.size());
  }
  if (!frame.empty()) sink_.write(frame);
  out_.clear();
}

}  // namespace pavis

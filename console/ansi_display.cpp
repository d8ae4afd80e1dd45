// Sequences this display writes (CSI is ESC [, ESC is 0x1B):
//   open:   CSI ? 1049 h   alternate screen          (undo CSI ? 1049 l)
//           CSI ? 7 l      autowrap off, so the last cell never scrolls
//                                                    (undo CSI ? 7 h)
//           CSI 1;24 r     scroll region rows 1-24   (undo ESC 7 CSI r ESC 8:
//                          whole screen, cursor kept where close put it)
//           CSI ? 25 l     cursor hidden             (undo CSI 0 SP q, CSI ? 25 h)
//           and at the very end CSI 0 m, the terminal's default colours.
//   close:  after the undo, the last screen's rows once more on the
//           terminal's own screen: glyphs, CSI 0;Ps m (foreground, 5 for
//           blink) where the colour changes, CR LF after each row, CSI 0 m.
//   show:   CSI ? 2026 h ... CSI ? 2026 l   one synchronized frame per show
//           CSI r;c H / CSI r H             cursor position, before every run
//           CSI Ps;...;Ps m                 colours: 30-37 and 90-97 foreground,
//                                           40-47 background, 5 / 25 blink on / off
//           CSI 2 J                         erase the screen (clear, redraw)
//           CSI 1;24 r                      the scroll region again, on a redraw
//           LF at row 24                    scroll rows 1-24 up by one
//           CSI ? 25 h / l                  cursor shown / hidden
//           CSI 4 SP q / CSI 2 SP q         underline / block cursor
//   bell:   BEL
// Text goes out as the UTF-8 form of each cell's code page 437 glyph, so no
// byte on the screen reaches the terminal as a control character.

#include "console/ansi_display.h"

#include <algorithm>
#include <array>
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
constexpr std::string_view kScrollRegion = "\x1b[1;24r";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::array<std::string_view, 2> kShapeSequence = {"\x1b[4 q",   // Underline
                                                            "\x1b[2 q"};  // Block

constexpr std::array<std::string_view, 2> kNotice = {"Please make the", "window 80 x 25."};

// Unchanged cells between two changed ones are rewritten when that is no
// longer than repositioning the cursor.
constexpr int kMergeGap = 4;

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

// The attribute most blank cells have: the best colours to erase with.
std::uint8_t commonBlankAttribute(const Screen& screen) {
  std::array<int, 256> counts{};
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      if (screen.at(r, c).ch == ' ') ++counts[screen.at(r, c).attr];
  const auto most = std::max_element(counts.begin(), counts.end());
  return *most == 0 ? std::uint8_t{7} : static_cast<std::uint8_t>(most - counts.begin());
}

}  // namespace

AnsiDisplay::AnsiDisplay(ByteSink& sink, SizeQuery size) : sink_(sink), size_(std::move(size)) {}

void AnsiDisplay::open() {
  if (open_) return;
  std::string out;
  modes_.push(out, "", "\x1b[0m");
  modes_.push(out, "\x1b[?1049h", "\x1b[?1049l");
  modes_.push(out, "\x1b[?7l", "\x1b[?7h");
  modes_.push(out, kScrollRegion, "\x1b" "7\x1b[r\x1b" "8");
  modes_.push(out, kHideCursor, "\x1b[0 q\x1b[?25h");
  sink_.write(out);
  open_ = true;
  shadowValid_ = false;
  cursorShown_ = false;
}

void AnsiDisplay::scrolling(const Screen&) { ++pendingScrolls_; }

void AnsiDisplay::clearing(const Screen&) {
  pendingClear_ = true;
  pendingScrolls_ = 0;  // what they would move is about to be blanked
}

// The terminal may have cut or reflowed what it showed, the notice included.
void AnsiDisplay::resized() {
  shadowValid_ = false;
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
      applyScrolls(screen);
    pendingClear_ = false;
    pendingScrolls_ = 0;
    drawChanges(screen);
    updateCursor(cursor, out_.size() > kSyncBegin.size());
  }
  flushFrame();
}

void AnsiDisplay::bell() { sink_.write("\a"); }

void AnsiDisplay::close(const Screen& screen, const CursorView& cursor) {
  if (!open_) return;
  // The last changes, the cursor left as it is: the undo shows it in the
  // terminal's default shape, where the console left it.
  show(screen, CursorView{cursor.row, cursor.column, cursorShown_, shape_.value_or(cursor.shape)});
  if (!noticeShown_) moveTo(cursor.row, cursor.column);
  out_ += modes_.popAll();
  copyToMainScreen(screen, cursor);
  sink_.write(out_);
  out_.clear();
  open_ = false;
}

// The alternate screen goes away with the run, and with it the last thing
// the player read: the end screen's score, or a break. So its rows are
// written once more on the terminal's own screen, in their colours on the
// terminal's own background, from the first row with text to the cursor.
void AnsiDisplay::copyToMainScreen(const Screen& screen, const CursorView& cursor) {
  auto lastText = [&screen](int row) {
    int c = kColumns;
    while (c >= 1 && screen.at(row, c).ch == ' ') --c;
    return c;
  };
  int first = 1, last = std::min(cursor.column > 1 ? cursor.row : cursor.row - 1, kScrollBottom);
  while (first <= last && lastText(first) == 0) ++first;
  while (last >= first && lastText(last) == 0) --last;
  std::optional<int> pen;  // foreground and blink, as an SGR would set them
  for (int r = first; r <= last; ++r) {
    for (int c = 1, end = lastText(r); c <= end; ++c) {
      const Cell cell = screen.at(r, c);
      const int look = foregroundOf(cell.attr) | (blinks(cell.attr) ? 16 : 0);
      if (cell.ch != ' ' && pen != look) {
        out_ += "\x1b[0;";
        appendNumber(out_, kForegroundSgr[foregroundOf(cell.attr)]);
        if (blinks(cell.attr)) out_ += ";5";
        out_ += 'm';
        pen = look;
      }
      cp437::appendUtf8(out_, cell.ch);
    }
    out_ += "\r\n";
  }
  if (pen) out_ += "\x1b[0m";
}

bool AnsiDisplay::windowFits() {
  const TerminalSize size = size_();
  if (size != lastSize_) {
    resized();
    lastSize_ = size;
  }
  if (size.rows >= kRows && size.columns >= kColumns) {
    noticeShown_ = false;
    return true;
  }
  if (!noticeShown_) drawNotice();
  return false;
}

void AnsiDisplay::drawNotice() {
  setAttribute(7);
  out_ += kEraseScreen;
  for (std::size_t i = 0; i < kNotice.size(); ++i) {
    moveTo(static_cast<int>(i) + 1, 1);
    out_ += kNotice[i];
  }
  hideCursor();
  noticeShown_ = true;
  shadowValid_ = false;
  pendingClear_ = false;
  pendingScrolls_ = 0;
}

void AnsiDisplay::redrawWhole(const Screen& screen) {
  out_ += kScrollRegion;  // a resize may have reset it
  eraseTo(commonBlankAttribute(screen));
  shadowValid_ = true;
}

void AnsiDisplay::eraseTo(std::uint8_t attr) {
  setAttribute(attr);
  out_ += kEraseScreen;
  for (int r = 1; r <= kRows; ++r) shadow_.fillRow(r, Cell{' ', attr});
}

void AnsiDisplay::applyScrolls(const Screen& screen) {
  if (pendingScrolls_ == 0) return;
  // The rows uncovered last most likely still hold the blanks of the scroll.
  const std::uint8_t attr = screen.at(kScrollBottom, kColumns).attr;
  setAttribute(attr);
  moveTo(kScrollBottom, 1);
  const int count = std::min(pendingScrolls_, kScrollBottom);
  out_.append(static_cast<std::size_t>(count), '\n');
  for (int i = 0; i < count; ++i) shadow_.scrollUp(Cell{' ', attr});
}

void AnsiDisplay::drawChanges(const Screen& screen) {
  auto differs = [&](int r, int c) { return !(screen.at(r, c) == shadow_.at(r, c)); };
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      if (!differs(r, c)) continue;
      int last = c;
      for (int k = c + 1; k <= kColumns && k - last <= kMergeGap + 1; ++k)
        if (differs(r, k)) last = k;
      drawRun(screen, r, c, last);
      c = last;
    }
  }
}

void AnsiDisplay::drawRun(const Screen& screen, int row, int first, int last) {
  moveTo(row, first);
  for (int c = first; c <= last; ++c) {
    const Cell cell = screen.at(row, c);
    setAttribute(cell.attr);
    cp437::appendUtf8(out_, cell.ch);
    shadow_.at(row, c) = cell;
  }
}

void AnsiDisplay::setAttribute(std::uint8_t attr) {
  if (sgr_ == attr) return;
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

void AnsiDisplay::moveTo(int row, int column) {
  out_ += "\x1b[";
  appendNumber(out_, row);
  if (column > 1) {
    out_ += ';';
    appendNumber(out_, column);
  }
  out_ += 'H';
}

void AnsiDisplay::updateCursor(const CursorView& cursor, bool drew) {
  if (!cursor.visible) {
    hideCursor();
    return;
  }
  if (shape_ != cursor.shape) {
    out_ += kShapeSequence[static_cast<std::size_t>(cursor.shape)];
    shape_ = cursor.shape;
  }
  if (drew || !cursorShown_ || cursorRow_ != cursor.row || cursorColumn_ != cursor.column) {
    moveTo(cursor.row, cursor.column);
    cursorRow_ = cursor.row;
    cursorColumn_ = cursor.column;
  }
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

void AnsiDisplay::beginFrame() { out_.assign(kSyncBegin); }

void AnsiDisplay::flushFrame() {
  if (out_.size() > kSyncBegin.size()) {
    out_ += kSyncEnd;
    sink_.write(out_);
  }
  out_.clear();
}

}  // namespace pavis

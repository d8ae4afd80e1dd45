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
//   show:   the renderer's frame (see ansi_renderer.cpp); in a window too
//           small, a notice of the sizes on a blank screen instead.
//   bell:   BEL
//   fatal signal, stop:  CSI ? 2026 l (a frame left open is closed), then
//           the undo of every mode, newest first; continue: the modes of
//           open again, and the whole screen redrawn.
// Without colours (NO_COLOR) no SGR but the final CSI 0 m, and no CSI X.

#include "display/ansi_display.h"

#include <algorithm>
#include <utility>

#include "display/ansi_codes.h"

namespace pavis {

using namespace ansi;

namespace {

constexpr std::string_view kEraseBelow = "\x1b[J";

// A window of 24 rows plays the whole game: row 25 (the labels) is shown
// only when the window has it.
constexpr TerminalSize kSmallest{kScrollBottom, kColumns};

// The colours in force while the last screen is copied: whether the black
// is set, and the foreground with blink (as 16) once one is.
struct CopyPen {
  bool black = false;
  std::optional<int> look;
};

// The foreground, the black until it is set, and blink where it changes.
void setCopyPen(std::uint8_t attr, int look, CopyPen& pen, std::string& out) {
  const bool wasBlinking = pen.look && (*pen.look & 16) != 0;
  out += "\x1b[";
  appendNumber(out, kForegroundSgr[foregroundOf(attr)]);
  if (!pen.black) out += ";40";
  if (blinks(attr) != wasBlinking) out += blinks(attr) ? ";5" : ";25";
  out += 'm';
  pen = CopyPen{true, look};
}

// The row's text in its colours on black and the rest of its 80 columns
// blanked in black; the colours set only where they change, the black kept
// from row to row (a row a scroll uncovers is blanked in black, then
// written over). The last line end is in the default colours, so the rows
// after the copy take them. Without colours, the text alone.
void copyRow(const Screen& screen, int row, int end, bool lastRow, AnsiLook look, CopyPen& pen, std::string& out) {
  for (int c = 1; c <= end; ++c) {
    const Cell cell = screen.at(row, c);
    const int cellLook = foregroundOf(cell.attr) | (blinks(cell.attr) ? 16 : 0);
    if (look.colour && pen.look != cellLook && (cell.ch != ' ' || !pen.look)) setCopyPen(cell.attr, cellLook, pen, out);
    appendGlyph(out, look.charset, cell.ch);
  }
  if (!look.colour) {
    out += "\r\n";
    return;
  }
  if (!pen.black) out += "\x1b[40m";
  pen.black = true;
  if (end < kColumns) out += eraseCellsBytes(kColumns - end);
  out += lastRow ? "\x1b[0m\r\n" : "\r\n";
}

}  // namespace

AnsiDisplay::AnsiDisplay(ByteSink& sink, SizeQuery size, AnsiLook look)
    : sink_(sink), size_(std::move(size)), look_(look), renderer_(look) {}

void AnsiDisplay::open() {
  if (open_) return;
  std::string out;
  modes_.push(out, "", "\x1b[0m");
  modes_.push(out, "\x1b[?1049h", "\x1b[?1049l");
  modes_.push(out, "\x1b[?7l", "\x1b[?7h");
  modes_.push(out, kScrollRegion,
              "\x1b"
              "7\x1b[r\x1b"
              "8");
  modes_.push(out, kHideCursor, "\x1b[0 q\x1b[?25h");
  modes_.push(out, "\x1b[?2004h", "\x1b[?2004l");
  if (tellRestore_) tellRestore_(restoreBytes());
  sink_.write(out);
  open_ = true;
  renderer_.taken();
}

void AnsiDisplay::scrolling(const Screen&) { renderer_.scrolling(); }

void AnsiDisplay::clearing(const Screen&) { renderer_.clearing(); }

// The terminal may have cut or reflowed what it showed, the notice included.
void AnsiDisplay::resized() {
  renderer_.screenLost();
  noticeShown_ = false;
}

void AnsiDisplay::show(const Screen& screen, const CursorView& cursor) {
  if (!open_ || !windowFits()) return;
  const std::string_view frame = renderer_.frame(screen, cursor, shownRows_);
  if (!frame.empty()) sink_.write(frame);
}

std::string AnsiDisplay::restoreBytes() const { return std::string(kSyncEnd) + modes_.undoBytes(); }

void AnsiDisplay::resume() {
  if (!open_) return;
  sink_.write(modes_.redoBytes());
  resized();
  renderer_.terminalLost();
}

void AnsiDisplay::bell() { sink_.write("\a"); }

void AnsiDisplay::close(const Screen& screen, const CursorView& cursor) {
  if (!open_) return;
  // The last changes, the cursor left as it is.
  show(screen, renderer_.asShown(cursor));
  std::string out = renderer_.cursorTo(1, 1);
  out += modes_.popAll();
  out += mainScreenCopy(screen, cursor);
  sink_.write(out);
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
std::string AnsiDisplay::mainScreenCopy(const Screen& screen, const CursorView& cursor) const {
  auto lastText = [&screen](int row) {
    int c = kColumns;
    while (c >= 1 && screen.at(row, c).ch == ' ') --c;
    return c;
  };
  int first = 1, last = std::min(cursor.column > 1 ? cursor.row : cursor.row - 1, kScrollBottom);
  while (first <= last && lastText(first) == 0) ++first;
  while (last >= first && lastText(last) == 0) --last;
  std::string out(kEraseBelow);
  CopyPen pen;  // the undo left the terminal's default colours
  for (int r = first; r <= last; ++r) copyRow(screen, r, lastText(r), r == last, look_, pen, out);
  return out;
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
  const std::string needs = bySize("PAVIS 3 needs ", kSmallest, ",");
  const std::string has = bySize("this window is ", size, ".");
  sink_.write(renderer_.notice({needs, has}));
  noticeShown_ = true;
}

}  // namespace pavis

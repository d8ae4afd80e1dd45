#pragma once
// The bytes that bring an ANSI (ECMA-48) terminal from what it shows to the
// console's screen. Keeps a copy of what the terminal shows (the shadow)
// and, for each frame, writes only what changed. Pure: screens go in, bytes
// come out; it writes to nothing and switches no mode. The sequences it
// uses are listed in ansi_renderer.cpp.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "display/charset.h"
#include "display/cursor_moves.h"

namespace pavis {

// How a terminal is written to: its character set, and whether it gets
// colours at all (without them, the cursor shapes and the layout stay).
struct AnsiLook {
  Charset charset = Charset::Utf8;
  bool colour = true;
  // The terminal inserts and deletes cells in a row (ICH, DCH) and rows in
  // the scroll region (IL, DL); without them, text that moves is rewritten.
  bool insertDelete = false;
};

class AnsiRenderer {
 public:
  explicit AnsiRenderer(AnsiLook look) : look_(look) {}

  // The terminal was just taken: its scroll region is rows 1-24, the cursor
  // hidden and nowhere known, and nothing it shows is the game's.
  void taken();
  // Rows 1-24 of the screen are about to move up by one row.
  void scrolling() { ++pendingScrolls_; }
  // The screen is about to be blanked whole.
  void clearing();
  // What the terminal shows can no longer be trusted (a resize may have cut
  // it and reset the scroll region): the next frame draws the whole screen.
  void screenLost();
  // The terminal was given back for a while: its colours, the cursor's
  // shape, place and visibility are unknown too.
  void terminalLost();

  // The bytes that make the terminal's top `rows` rows (24 or 25) show
  // `screen`, and its cursor `cursor`; "" when it already does. More than
  // one update goes in a synchronized frame. Valid until the next call.
  std::string_view frame(const Screen& screen, const CursorView& cursor, int rows);
  // The bytes that blank the screen and write `lines` from row 1 in the
  // default grey, the cursor hidden, in a synchronized frame; afterwards
  // nothing the terminal shows counts. Valid until the next call.
  std::string_view notice(std::initializer_list<std::string_view> lines);
  // `cursor` as the terminal shows it: in its place, but shown or hidden,
  // and in the shape, as the last frame left it.
  CursorView asShown(const CursorView& cursor) const;
  // The shortest bytes that take the cursor to (row, column).
  std::string cursorTo(int row, int column);

 private:
  void redrawWhole(const Screen& screen);
  void eraseTo(std::uint8_t attr);
  // The rows scrolled as the model scrolled them, or, where the terminal
  // can insert rows and that is shorter, moved down to where the model
  // shows them again.
  void moveRows(const Screen& screen);
  void applyScrolls(const Screen& screen);
  // IL at row 1: rows 1-24 move down `count` rows (0: none), blank rows
  // brought in.
  void insertRows(int count);
  // One LF at row 24, the new row's blanks in `attr`'s background.
  void scrollOnce(std::uint8_t attr);
  void drawChanges(const Screen& screen);
  // `cells`: the model's row (80 cells) that terminal row `row` is to show;
  // with insertDelete, its text moved left or right where that is shorter.
  void drawRowChanges(const Cell* cells, int row);
  void drawRowCells(const Cell* cells, int row);
  // The bytes `draw` would add to the frame (with the synchronized-output
  // marks it would bring), with nothing of it kept; it changes rows
  // first-last of the shadow only.
  std::size_t trialBytes(int first, int last, const std::function<void()>& draw);
  // ICH (count > 0) or DCH (count < 0) at `column`, the shadow moved alike.
  void shiftCells(int row, int column, int count);
  void drawRun(const Cell* cells, int row, int first, int last);
  // Blanks first-end of a run that goes on to `last`, as spaces or with ECH,
  // whichever is shorter.
  void drawBlanks(int row, int first, int end, int last, std::uint8_t attr);
  // The cursor after a glyph written in `column`.
  void stepRight(int row, int column);
  // Blanks in `attr`'s background from `first` to the end of `row`, with EL.
  void eraseLine(int row, int first, std::uint8_t attr);
  void setAttribute(std::uint8_t attr);
  // Blanks need only the background right; the foreground stays as it is.
  void setBackground(std::uint8_t attr);
  // True when the move goes on as text flows (see flowsOn).
  bool moveTo(int row, int column);
  std::optional<std::string> shownCells(int row, int first, int last) const;
  void updateCursor(const CursorView& cursor);
  void hideCursor();
  void beginFrame();
  // An update begins; it is a piece of its own unless it flows on from the
  // one before.
  void beginPiece(bool flows);
  std::string_view endFrame();

  AnsiLook look_;
  bool regionSet_ = false;  // the scroll region is known to be rows 1-24

  // What the terminal shows; only meaningful while shadowValid_.
  Screen shadow_;
  bool shadowValid_ = false;
  int shownRows_ = kRows;  // 24 in a window without the label row
  int pendingScrolls_ = 0;
  bool pendingClear_ = false;

  std::optional<std::uint8_t> sgr_;  // the terminal's current colours, if known
  bool cursorShown_ = false;
  std::optional<CursorShape> shape_;
  std::optional<CursorPlace> at_;  // where the terminal's cursor stands, if known

  std::string out_;       // the frame being built
  int pieces_ = 0;        // separate updates in it: runs, erases, scrolls
  bool flowing_ = false;  // the next update may flow on from the last one
};

}  // namespace pavis

#pragma once
// The screen model shown on an ANSI (ECMA-48) terminal. The display keeps a
// copy of what the terminal shows and, at each show(), writes only what
// changed, in one write. The sequences it uses are listed in ansi_display.cpp.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/byte_io.h"
#include "console/charset.h"
#include "console/cursor_moves.h"
#include "console/display.h"
#include "console/mode_stack.h"
#include "console/screen.h"
#include "console/terminal_size.h"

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

class AnsiDisplay : public Display {
 public:
  using SizeQuery = std::function<TerminalSize()>;

  // `size` is asked at every show(), so a resized window is noticed there
  // even without resized().
  AnsiDisplay(ByteSink& sink, SizeQuery size, AnsiLook look = {});

  void open() override;
  void scrolling(const Screen& before) override;
  void clearing(const Screen& before) override;
  void resized() override;
  void show(const Screen& screen, const CursorView& cursor) override;
  void bell() override;
  void close(const Screen& screen, const CursorView& cursor) override;

  // The bytes close() writes to undo the modes of open(), for a restore from
  // a signal that cannot run close(). They first end a synchronized frame
  // the signal may have cut short.
  std::string restoreBytes() const;
  // `tell` gets restoreBytes() before open() writes the first byte of a
  // mode, and "" once close() has written their undo: a restore from a
  // signal never misses a mode that may be on.
  void onRestoreChange(std::function<void(std::string_view)> tell) { tellRestore_ = std::move(tell); }
  // The process continues after a stop that wrote restoreBytes(): the modes
  // are taken again, and the next show() redraws the whole screen.
  void resume();

 private:
  // Asks the window size; false (and the notice drawn) if it is too small.
  bool windowFits();
  void drawNotice(const TerminalSize& size);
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
  void copyToMainScreen(const Screen& screen, const CursorView& cursor);
  // The colours in force while the last screen is copied: whether the
  // black is set, and the foreground with blink (as 16) once one is.
  struct CopyPen {
    bool black = false;
    std::optional<int> look;
  };
  void copyRow(const Screen& screen, int row, int end, CopyPen& pen, bool lastRow);
  void setCopyPen(std::uint8_t attr, int look, CopyPen& pen);
  void beginFrame();
  // An update begins; it is a piece of its own unless it flows on from the
  // one before.
  void beginPiece(bool flows);
  void flushFrame();

  ByteSink& sink_;
  SizeQuery size_;
  std::function<void(std::string_view)> tellRestore_;
  AnsiLook look_;
  ModeStack modes_;
  bool open_ = false;
  bool regionSet_ = false;  // the scroll region is known to be rows 1-24

  // What the terminal shows; only meaningful while shadowValid_.
  Screen shadow_;
  bool shadowValid_ = false;
  bool noticeShown_ = false;
  std::optional<TerminalSize> lastSize_;
  int shownRows_ = kRows;  // 24 in a window without the label row
  int pendingScrolls_ = 0;
  bool pendingClear_ = false;

  std::optional<std::uint8_t> sgr_;  // the terminal's current colours, if known
  bool cursorShown_ = false;
  std::optional<CursorShape> shape_;
  std::optional<CursorPlace> at_;  // where the terminal's cursor stands, if known

  std::string out_;  // the frame being built
  int pieces_ = 0;   // separate updates in it: runs, erases, scrolls
  bool flowing_ = false;  // the next update may flow on from the last one
};

}  // namespace pavis

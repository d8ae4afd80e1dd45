#pragma once
// The screen model shown on an ANSI (ECMA-48) terminal: the terminal's modes
// taken for the run and given back, a notice while the window is too small,
// the last screen copied to the terminal's own screen at the end. At each
// show() the renderer's frame, only what changed, goes out in one write.
// The sequences it writes itself are listed in ansi_display.cpp.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/byte_io.h"
#include "console/display.h"
#include "console/screen.h"
#include "console/terminal_size.h"
#include "display/ansi_renderer.h"
#include "display/mode_stack.h"

namespace pavis {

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
  // The bytes that write the last screen once more on the terminal's own.
  std::string mainScreenCopy(const Screen& screen, const CursorView& cursor) const;

  ByteSink& sink_;
  SizeQuery size_;
  std::function<void(std::string_view)> tellRestore_;
  AnsiLook look_;
  AnsiRenderer renderer_;
  ModeStack modes_;
  bool open_ = false;
  bool noticeShown_ = false;
  std::optional<TerminalSize> lastSize_;
  int shownRows_ = kRows;  // 24 in a window without the label row
};

}  // namespace pavis

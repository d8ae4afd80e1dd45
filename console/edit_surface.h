#pragma once
// The console as the line editor sees it: the cursor, one cell at a time,
// the scroll area, the label row, and the keys. The console hands this view
// to the editor and keeps the rest of its state to itself.

#include <cstdint>

#include "console/keyboard.h"
#include "console/screen.h"

namespace pavis {

class EditSurface {
 public:
  virtual ~EditSurface() = default;
  virtual int cursorRow() const = 0;
  virtual int cursorColumn() const = 0;  // 81 is the pending wrap
  // How many times the scroll area has scrolled since open(); the editor
  // follows its text up the screen with it.
  virtual long scrollCount() const = 0;

  // From the pending wrap, the cursor goes to column 1 of the next row and
  // that cell is blanked, so a line always starts on a cell of its own.
  virtual void leavePendingWrap() = 0;
  // Moves the cursor without the range checks of Console::locate().
  virtual void placeCursor(int row, int column) = 0;
  virtual void putChar(std::uint8_t byte) = 0;
  virtual void scrollUp() = 0;
  virtual void toggleLabels() = 0;
  virtual void beep() = 0;
  // Brings the display up to date with the cursor shown in `shape`.
  virtual void showEditing(CursorShape shape) = 0;
  virtual Keyboard& keyboard() = 0;
  // A break key: "*Break*", a key awaited, and the run ends.
  [[noreturn]] virtual void breakRun() = 0;
};

}  // namespace pavis

#pragma once
// What the console's screen model is shown on: a terminal drawn with escape
// sequences, or a plain-text transcript. The console tells its display about
// scrolls and clears as they happen (so a terminal can scroll instead of
// redrawing, and a transcript can keep the rows that leave the screen) and
// asks it to catch up with the model before every wait for a key.

#include "console/screen.h"

namespace pavis {

class Display {
 public:
  virtual ~Display() = default;

  // Takes over the host device (modes, alternate screen). Called once.
  virtual void open() = 0;
  // Rows 1-24 of `before` are about to move up by one row.
  virtual void scrolling(const Screen& before) = 0;
  // The screen `before` is about to be blanked whole.
  virtual void clearing(const Screen& before) = 0;
  // The host window changed size: what it shows can no longer be trusted,
  // even when the new size equals the old one (a window shrunk and grown
  // back between two looks). A transcript has nothing to forget.
  virtual void resized() {}
  // Brings what the host shows up to date with the model.
  virtual void show(const Screen& screen, const CursorView& cursor) = 0;
  virtual void bell() = 0;
  // Shows the final state and gives the host device back as it was.
  virtual void close(const Screen& screen, const CursorView& cursor) = 0;
};

}  // namespace pavis

#pragma once
// The screen model shown in a web page as cells: at each show() the rows
// that changed since the last one, with the cursor, go to the page in one
// write, and the page draws them as text. The frame's layout:
//   'C' row column visible shape    the cursor, always first (one byte each;
//                                   shape 0 underline, 1 half block)
//   'R' row attr[80] n-lo n-hi text a changed row: its 80 attributes, then
//                                   its glyphs as n bytes of UTF-8
// A bell is a frame of its own: the one byte 'B'.

#include <string>

#include "console/byte_io.h"
#include "console/display.h"
#include "console/screen.h"

namespace pavis {

class CellDisplay : public Display {
 public:
  explicit CellDisplay(ByteSink& sink) : sink_(sink) {}

  // Forgets what the page shows, so the next show() sends every row.
  void open() override { shadowValid_ = false; }
  // The page draws whole rows; scrolls and clears are just changed rows.
  void scrolling(const Screen&) override {}
  void clearing(const Screen&) override {}
  void show(const Screen& screen, const CursorView& cursor) override;
  void bell() override { sink_.write("B"); }
  // The last screen stays in the page, without the cursor.
  void close(const Screen& screen, const CursorView& cursor) override;

 private:
  bool rowChanged(const Screen& screen, int row) const;
  void appendCursor(const CursorView& cursor);
  void appendRow(const Screen& screen, int row);

  ByteSink& sink_;
  Screen shadow_;  // what the page shows; only meaningful while shadowValid_
  bool shadowValid_ = false;
  std::string out_;  // the frame being built
};

}  // namespace pavis

#include "display/ansi_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testkit/grid_model.h"
#include "testkit/grid_terminal.h"

namespace pavis {
namespace {

using testing::GridTerminal;

// The renderer's frames replayed into the in-memory terminal, which the
// test first puts in the modes the display's open() takes.
class AnsiRendererTest : public ::testing::TestWithParam<bool> {
 public:  // the tables of changes below reach in
  AnsiRendererTest() { term.write("\x1b[?7l\x1b[1;24r\x1b[?25l"); }

  void put(int row, int column, std::string_view text, std::uint8_t attr = 7) {
    for (char ch : text) screen.at(row, column++) = Cell{static_cast<std::uint8_t>(ch), attr};
  }
  void fillText(std::uint8_t attr = 7) {
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kColumns; ++c)
        screen.at(r, c) = Cell{static_cast<std::uint8_t>('A' + (r * 7 + c) % 26), attr};
  }
  // The frame for the screen, written to the terminal; the frame's bytes.
  std::string render(CursorView cursor = {}, int rows = kRows) {
    std::string bytes(renderer.frame(screen, cursor, rows));
    term.write(bytes);
    return bytes;
  }
  ::testing::AssertionResult reproduced(const CursorView& cursor, int rows = kRows) const {
    const std::string mismatch = testing::gridMismatch(term, screen, rows);
    if (!mismatch.empty()) return ::testing::AssertionFailure() << mismatch;
    if (term.cursorVisible() != cursor.visible) return ::testing::AssertionFailure() << "cursor visibility";
    if (cursor.visible && (term.cursorRow() != cursor.row || term.cursorColumn() != cursor.column))
      return ::testing::AssertionFailure() << "cursor at " << term.cursorRow() << "," << term.cursorColumn();
    return ::testing::AssertionSuccess();
  }

  GridTerminal term;
  Screen screen;
  AnsiRenderer renderer{AnsiLook{Charset::Utf8, true, GetParam()}};
};

// Each change of the screen, as the console makes it and tells of it, and
// the frame brings the terminal to show it, cursor and all; the same
// screen again needs no bytes.
TEST_P(AnsiRendererTest, EveryFrameBringsTheTerminalToTheScreen) {
  struct Change {
    const char* name;
    std::function<void(AnsiRendererTest&)> make;
    CursorView cursor;
  };
  const Change changes[] = {
      {"the first frame", [](AnsiRendererTest& t) { t.fillText(); }, {}},
      {"a few cells in colour",
       [](AnsiRendererTest& t) {
         t.put(5, 10, "x", attribute(14, 1));
         t.put(5, 14, "yz", attribute(12 + 16, 4));
         t.put(25, 80, "!", 15);
       },
       {20, 40, true, CursorShape::Underline}},
      {"text typed inside a row",
       [](AnsiRendererTest& t) {
         for (int c = kColumns; c > 11; --c) t.screen.at(8, c) = t.screen.at(8, c - 1);
         t.put(8, 11, "#", 14);
       },
       {8, 12, true, CursorShape::Block}},
      {"two rows scrolled in",
       [](AnsiRendererTest& t) {
         for (const char* row : {"first new row", "second new row"}) {
           t.renderer.scrolling();
           t.screen.scrollUp(Cell{' ', attribute(7, 1)});
           t.put(kScrollBottom, 1, row, attribute(15, 1));
         }
       },
       {24, 15, true, CursorShape::Underline}},
      {"the screen cleared, a line written",
       [](AnsiRendererTest& t) {
         t.renderer.clearing();
         for (int r = 1; r <= kRows; ++r) t.screen.fillRow(r, Cell{' ', attribute(7, 2)});
         t.put(1, 1, "after the clear", attribute(10, 2));
       },
       {}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.make(*this);
    EXPECT_FALSE(render(change.cursor).empty());
    EXPECT_TRUE(reproduced(change.cursor));
    EXPECT_EQ(render(change.cursor), "");
  }
}

// What the terminal shows is lost (a resize, a stop): the next frame
// draws it all again, and sets again what the terminal may have changed.
TEST_P(AnsiRendererTest, LostTerminalIsDrawnWhole) {
  struct Loss {
    const char* name;
    std::function<void(AnsiRendererTest&)> lose;
  };
  const Loss losses[] = {
      {"the window resized, its scroll region reset",
       [](AnsiRendererTest& t) {
         t.term.resize(30, 100);
         t.term.preload(3, "debris of a reflow");
         t.renderer.screenLost();
       }},
      {"the terminal given back to the shell",
       [](AnsiRendererTest& t) {
         t.term.write("\x1b[H\x1b[33;44m\x1b[2J$ fg\r\n\x1b[?25h\x1b[0 q");
         t.renderer.terminalLost();
       }},
  };
  for (const Loss& loss : losses) {
    SCOPED_TRACE(loss.name);
    fillText(attribute(11, 1));
    const CursorView cursor{12, 30, true, CursorShape::Block};
    render(cursor);
    loss.lose(*this);
    render(cursor);
    EXPECT_TRUE(reproduced(cursor));
    EXPECT_EQ(term.scrollTop(), 1);
    EXPECT_EQ(term.scrollBottom(), kScrollBottom);
    EXPECT_EQ(term.cursorShape(), 2);
  }
}

// A window of 24 rows shows rows 1-24: a change in row 25 waits until the
// window has the row.
TEST_P(AnsiRendererTest, FrameOf24RowsLeavesRow25Alone) {
  fillText();
  render({}, kScrollBottom);
  put(3, 3, "seen");
  put(kRows, 1, "labels");
  render({}, kScrollBottom);
  EXPECT_TRUE(reproduced({}, kScrollBottom));
  EXPECT_NE(term.rowUtf8(kRows).substr(0, 6), "labels");
  render({}, kRows);
  EXPECT_TRUE(reproduced({}));
}

// The notice is all the terminal shows; the next frame draws the screen
// whole over it.
TEST_P(AnsiRendererTest, NoticeIsFollowedByAWholeFrame) {
  fillText(attribute(14, 4));
  const CursorView cursor{20, 5, true, CursorShape::Underline};
  render(cursor);
  const std::string notice(renderer.notice({"first line", "second line"}));
  term.write(notice);
  EXPECT_EQ(notice.rfind("\x1b[?2026h", 0), 0U) << "one synchronized frame";
  EXPECT_FALSE(term.synchronizing());
  EXPECT_EQ(term.rowUtf8(1), "first line");
  EXPECT_EQ(term.rowUtf8(2), "second line");
  EXPECT_EQ(term.rowUtf8(3), "");
  EXPECT_FALSE(term.cursorVisible());
  render(cursor);
  EXPECT_TRUE(reproduced(cursor));
}

// For the close: the cursor as the last frame left it, and a move the
// renderer keeps track of.
TEST_P(AnsiRendererTest, CursorAsShownAndMovedOnItsOwn) {
  fillText();
  render({3, 3, false, CursorShape::Underline});
  EXPECT_EQ(renderer.asShown({9, 9, true, CursorShape::Block}), (CursorView{9, 9, false, CursorShape::Block}));
  const CursorView shown{9, 9, true, CursorShape::Block};
  render(shown);
  EXPECT_EQ(renderer.asShown({3, 3, false, CursorShape::Underline}), (CursorView{3, 3, true, CursorShape::Block}));
  term.write(renderer.cursorTo(1, 1));
  EXPECT_EQ(term.cursorRow(), 1);
  EXPECT_EQ(term.cursorColumn(), 1);
  put(1, 2, "q");
  render(shown);
  EXPECT_TRUE(reproduced(shown));
}

INSTANTIATE_TEST_SUITE_P(InsertDelete, AnsiRendererTest, ::testing::Bool(),
                         [](const auto& shifts) { return shifts.param ? "Shifts" : "Rewrites"; });

}  // namespace
}  // namespace pavis

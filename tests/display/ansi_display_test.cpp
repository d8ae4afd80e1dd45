#include "display/ansi_display.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "testkit/grid_model.h"
#include "testkit/grid_terminal.h"

namespace pavis {
namespace {

using testing::GridCell;
using testing::GridTerminal;

class AnsiDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { display.open(); }

  void put(int row, int column, std::string_view text, std::uint8_t attr = 7) {
    for (char ch : text) screen.at(row, column++) = Cell{static_cast<std::uint8_t>(ch), attr};
  }
  void fillText(std::uint8_t attr = 7) {
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kColumns; ++c) screen.at(r, c) = Cell{static_cast<std::uint8_t>('A' + (r + c) % 26), attr};
  }
  void scroll(std::uint8_t attr = 7) {
    display.scrolling(screen);
    screen.scrollUp(Cell{' ', attr});
  }
  void show(CursorView cursor = {}) { display.show(screen, cursor); }

  // Every cell of the model as the terminal must show it, colours included;
  // of a blank only the background shows.
  ::testing::AssertionResult reproduced(int rows = kRows) const {
    const std::string mismatch = testing::gridMismatch(term, screen, rows);
    if (mismatch.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << mismatch;
  }

  GridTerminal term;
  TerminalSize size;
  AnsiDisplay display{term, [this] { return size; }};
  Screen screen;
};

TEST_F(AnsiDisplayTest, ShowsEveryGlyphAndColourInOneWrite) {
  for (int fg = 0; fg < 16; ++fg) put(1, 1 + 5 * fg, "Text", static_cast<std::uint8_t>(fg));
  put(2, 1, "blink", attribute(14 + 16, 0));
  put(2, 10, "on blue", attribute(15, 1));
  put(2, 20, "on red", attribute(0, 4));
  for (int b = 0; b < 256; ++b) screen.at(3 + b / 64, 1 + b % 64) = Cell{static_cast<std::uint8_t>(b), 7};
  const int writesBefore = term.writes();
  show();
  EXPECT_EQ(term.writes(), writesBefore + 1);
  EXPECT_TRUE(reproduced());
  // Bytes the terminal would take as controls show as their pictures.
  const std::vector<std::pair<int, char32_t>> glyphs = {{0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0A, U'\u25D9'},
                                                        {0x1B, U'\u2190'}, {0x7F, U'\u2302'}, {0x84, U'\u00E4'},
                                                        {0x8E, U'\u00C4'}, {0xE1, U'\u00DF'}};
  for (auto [b, glyph] : glyphs) EXPECT_EQ(term.at(3 + b / 64, 1 + b % 64).glyph, glyph) << b;
  // Line feeds only as moves, after a CR: never a glyph's byte.
  const std::string& bytes = term.lastWrite();
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
    EXPECT_TRUE(bytes[at - 1] == '\r' || bytes[at - 1] == '\n') << at;
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(AnsiDisplayTest, SecondShowWithoutChangesWritesNothing) {
  fillText(12);
  show(CursorView{20, 39, true, CursorShape::Underline});
  const int writes = term.writes();
  show(CursorView{20, 39, true, CursorShape::Underline});
  EXPECT_EQ(term.writes(), writes);
}

TEST_F(AnsiDisplayTest, WritesOnlyTheChangedCells) {
  fillText();
  show();
  put(5, 10, "x", 9);
  put(5, 13, "y", 9);  // a small gap is rewritten, not skipped with a move
  put(17, 80, "z", 10);
  show();
  EXPECT_TRUE(reproduced());
  EXPECT_LT(term.lastWrite().size(), 60U) << term.lastWrite();
}

// An answer being edited on row 20, the cursor after it: each edit goes out
// in about the bytes of the cells it changes, and the terminal shows the model.
TEST_F(AnsiDisplayTest, EditsGoOutInTheFewestBytes) {
  struct Edit {
    const char* name;
    std::function<void(Screen&)> change;
    int cursorColumn;
    std::string bytes;  // exactly these, or, when empty, bytes that include
    std::string part;   // this part
    std::size_t within;
  };
  const std::string answer = "SOME ANSWER TYPED SO FAR";  // columns 16-39
  const Edit edits[] = {
      {"typed at the end",
       [](Screen& s) {
         s.at(20, 40) = Cell{'X', 14};
       },
       41, "X", "", 1},
      {"Backspace",
       [](Screen& s) {
         s.at(20, 39) = Cell{' ', 14};
       },
       39, "\b \b", "", 3},
      {"blank in an invisible colour",
       [](Screen& s) {
         s.at(20, 70) = Cell{' ', 12};
       },
       40, "", "", 0},
      {"the line emptied",
       [](Screen& s) {
         s.fillCells(20, 16, 80, Cell{' ', 14});
       },
       16, "\x1b[24D\x1b[K", "", 9},
      {"a wide gap blanked before a change",
       [](Screen& s) {
         s.fillCells(20, 16, 35, Cell{' ', 14});
         s.at(20, 37) = Cell{'Q', 14};
       },
       40, "", "\x1b[21X", 20},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    put(20, 1, " ( J, K, R ) : ", 9);
    put(20, 16, answer, 14);
    show(CursorView{20, 40, true, CursorShape::Underline});
    e.change(screen);
    const int writes = term.writes();
    show(CursorView{20, e.cursorColumn, true, CursorShape::Underline});
    EXPECT_TRUE(reproduced());
    EXPECT_EQ(term.cursorColumn(), e.cursorColumn);
    const std::string sent = term.writes() > writes ? term.lastWrite() : "";
    if (!e.bytes.empty()) {
      EXPECT_EQ(sent, e.bytes);
    }
    EXPECT_NE(sent.find(e.part), std::string::npos) << sent;
    EXPECT_LE(sent.size(), e.within) << sent;
  }
}

// One update goes out as it is; more are framed as one synchronized update.
TEST_F(AnsiDisplayTest, SynchronizesOnlyShowsOfSeveralUpdates) {
  fillText();
  show();
  put(5, 10, "x", 9);
  show();
  EXPECT_EQ(term.lastWrite().find("\x1b[?2026h"), std::string::npos);
  put(5, 10, "y", 9);
  put(9, 60, "z", 9);
  show();
  EXPECT_EQ(term.lastWrite().rfind("\x1b[?2026h", 0), 0U);
  EXPECT_TRUE(reproduced());
}

TEST_F(AnsiDisplayTest, ScrollsWithTheTerminalAndKeepsRow25) {
  for (int scrolls : {1, 3, 30}) {
    SCOPED_TRACE(scrolls);
    for (int r = 1; r <= kScrollBottom; ++r) put(r, 1, "line " + std::to_string(r) + " of text");
    put(kRows, 1, "status row", 11);
    show();
    for (int i = 0; i < scrolls; ++i) scroll();
    put(kScrollBottom, 1, "new", 14);
    show();
    EXPECT_TRUE(reproduced());
    EXPECT_EQ(term.at(kRows, 1).glyph, U's');
    EXPECT_NE(term.lastWrite().find('\n'), std::string::npos);
    EXPECT_LT(term.lastWrite().size(), 70U) << "redrawn instead of scrolled";
  }
}

// A scene's text printed below the answer: each row scrolled in is drawn
// right after its line feed, and the text flowing on needs no frame.
TEST_F(AnsiDisplayTest, ScrolledInRowsAreDrawnAfterTheirLineFeeds) {
  for (int r = 1; r <= kScrollBottom; ++r) put(r, 1, "old row " + std::to_string(r));
  put(kScrollBottom, 1, " ( J, K ) : J", 9);
  show(CursorView{kScrollBottom, 14, true, CursorShape::Underline});
  const std::vector<std::pair<std::string, std::uint8_t>> printed = {
      {"", 9}, {"The side door is ajar.", 10}, {"", 10}, {" O = Open it", 9}, {" ( O ) : ", 9}};
  for (const auto& [text, attr] : printed) {
    scroll(attr);
    put(kScrollBottom, 1, text, attr);
  }
  show(CursorView{kScrollBottom, 10, true, CursorShape::Underline});
  EXPECT_TRUE(reproduced());
  EXPECT_EQ(term.lastWrite(), "\r\n\n\x1b[92mThe side door is ajar.\r\n\n \x1b[94mO = Open it\r\n ( O ) : ");
}

TEST_F(AnsiDisplayTest, ClearErasesInsteadOfWritingBlanks) {
  fillText(10);
  show();
  display.clearing(screen);
  for (int r = 1; r <= kRows; ++r) screen.fillRow(r, Cell{' ', 13});
  put(1, 1, "after", 13);
  show();
  EXPECT_TRUE(reproduced());
  EXPECT_NE(term.lastWrite().find("\x1b[2J"), std::string::npos);
  EXPECT_LT(term.lastWrite().size(), 50U);
}

TEST_F(AnsiDisplayTest, CursorShownOnlyWhenVisibleInItsShape) {
  struct Case {
    CursorView view;
    int shape;  // DECSCUSR parameter, when visible
  };
  const Case cases[] = {
      {{20, 39, true, CursorShape::Underline}, 4},
      {{20, 41, true, CursorShape::Block}, 2},
      {{7, 80, true, CursorShape::Underline}, 4},
      {{7, 80, false, CursorShape::Underline}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view.column);
    show(c.view);
    ASSERT_EQ(term.cursorVisible(), c.view.visible);
    if (!c.view.visible) continue;
    EXPECT_EQ(term.cursorShape(), c.shape);
    EXPECT_EQ(term.cursorRow(), c.view.row);
    EXPECT_EQ(term.cursorColumn(), c.view.column);
  }
}

TEST_F(AnsiDisplayTest, SmallWindowShowsNoticeUntilEnlarged) {
  fillText();
  size = {20, 72};
  term.resize(20, 72);
  show(CursorView{3, 3, true, CursorShape::Underline});
  EXPECT_EQ(term.rowUtf8(1), "PAVIS 3 needs 80 x 24,");
  EXPECT_EQ(term.rowUtf8(2), "this window is 72 x 20.");
  EXPECT_FALSE(term.cursorVisible());
  const int writes = term.writes();
  show();
  EXPECT_EQ(term.writes(), writes) << "the notice is drawn once per size";
  size = {24, 79};
  term.resize(24, 79);
  show();
  EXPECT_EQ(term.rowUtf8(2), "this window is 79 x 24.");

  size = {25, 80};
  term.resize(25, 80);
  show();
  EXPECT_TRUE(reproduced());
}

// Rows 1-24 are the whole game; the label row waits for a 25th row.
TEST_F(AnsiDisplayTest, WindowOf24RowsShowsTheScrollArea) {
  fillText();
  size = {24, 80};
  term.resize(24, 80);
  show(CursorView{24, 5, true, CursorShape::Underline});
  EXPECT_TRUE(reproduced(kScrollBottom));
  scroll();
  put(24, 1, "new row");
  show();
  EXPECT_TRUE(reproduced(kScrollBottom));
  size = {25, 80};
  term.resize(25, 80);
  show();
  EXPECT_TRUE(reproduced());
}

TEST_F(AnsiDisplayTest, ResizeRedrawsWholeAtTopLeft) {
  fillText(15);
  show();
  size = {40, 120};
  term.resize(40, 120);
  term.preload(3, "debris the terminal left while reflowing");
  show();
  EXPECT_TRUE(reproduced());
  EXPECT_EQ(term.scrollTop(), 1);
  EXPECT_EQ(term.scrollBottom(), kScrollBottom);
  EXPECT_EQ(term.at(1, 81).glyph, U' ');
  EXPECT_EQ(term.at(26, 1).glyph, U' ');
  scroll();
  show();
  EXPECT_TRUE(reproduced());
}

// Shrunk and grown back between two looks at its size: the window may have
// lost what it showed, so a reported resize redraws whole all the same.
TEST_F(AnsiDisplayTest, ResizeToTheSameSizeRedrawsWhole) {
  fillText(15);
  show();
  term.resize(20, 60);
  term.resize(25, 80);
  display.resized();
  show();
  EXPECT_TRUE(reproduced());
}

// Whether the bytes hold an ICH or a DCH.
bool shiftsCells(const std::string& bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    const std::size_t final = bytes.find_first_not_of("0123456789;", at + 2);
    if (final != std::string::npos && (bytes[final] == '@' || bytes[final] == 'P')) return true;
  }
  return false;
}

// Text typed or deleted inside an answer moves the rest of the line: a
// terminal that inserts and deletes cells moves it itself, one that cannot
// is sent the moved text again.
TEST(AnsiDisplayShifts, TextMovedInsideARowByInsertAndDelete) {
  struct Edit {
    const char* name;
    std::string after;  // row 20 from column 16, the cursor after the edit
    int cursorColumn;
    std::string shifted;  // the bytes where the terminal shifts cells
  };
  const std::string before = "SOME ANSWER TYPED SO FAR";
  const Edit edits[] = {
      {"one inserted", "SOME AXNSWER TYPED SO FAR", 23, "\x1b[@X"},
      {"three pasted", "SOME AXYZNSWER TYPED SO FAR", 25, "\x1b[3@XYZ"},
      {"one deleted", "SOME ASWER TYPED SO FAR", 22, "\x1b[P"},
      {"a word deleted", "SOME TYPED SO FAR", 21, "\b\x1b[7P"},
      {"one replaced, nothing moved", "SOME AXSWER TYPED SO FAR", 23, "X"},
  };
  for (const bool insertDelete : {true, false}) {
    for (const Edit& e : edits) {
      SCOPED_TRACE(std::string(e.name) + (insertDelete ? "" : ", without ICH and DCH"));
      GridTerminal term;
      AnsiDisplay display(term, [] { return TerminalSize{}; }, {.insertDelete = insertDelete});
      Screen screen;
      auto showRow = [&](const std::string& text, int cursorColumn) {
        screen.fillCells(20, 16, kColumns, Cell{' ', 14});
        for (std::size_t i = 0; i < text.size(); ++i)
          screen.at(20, 16 + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(text[i]), 14};
        display.show(screen, CursorView{20, cursorColumn, true, CursorShape::Underline});
      };
      display.open();
      showRow(before, 22);
      showRow(e.after, e.cursorColumn);
      EXPECT_TRUE(testing::gridMismatch(term, screen).empty()) << testing::gridMismatch(term, screen);
      EXPECT_EQ(term.cursorColumn(), e.cursorColumn);
      if (insertDelete || !shiftsCells(e.shifted))
        EXPECT_EQ(term.lastWrite(), e.shifted);
      else
        EXPECT_FALSE(shiftsCells(term.lastWrite())) << term.lastWrite();
    }
  }
}

// A menu asked again prints its block once more: it scrolls the screen up,
// and the block printed last ends where the one before it stood. A terminal
// that inserts rows gets the rows moved down instead, the block kept where
// it stands and only the text above written; one that cannot gets the
// scroll.
TEST(AnsiDisplayShifts, BlockPrintedAgainMovedDownWhereTheTerminalCan) {
  std::vector<std::string> block;
  for (int r = 1; r <= 14; ++r)
    block.push_back("Row " + std::to_string(r) + " of the menu's text, as long as a row of a story is");
  for (const bool insertDelete : {true, false}) {
    SCOPED_TRACE(insertDelete ? "with IL" : "without IL");
    GridTerminal term;
    AnsiDisplay display(term, [] { return TerminalSize{}; }, {.insertDelete = insertDelete});
    Screen screen;
    auto print = [&](const std::string& text) {
      display.scrolling(screen);
      screen.scrollUp(Cell{' ', 7});
      for (std::size_t i = 0; i < text.size(); ++i)
        screen.at(kScrollBottom, 1 + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(text[i]), 7};
    };
    display.open();
    for (int r = 1; r <= 12; ++r) print("older text");
    for (const std::string& row : block) print(row);
    for (const char* row : {"A scene.", " ( C ) : C"}) print(row);
    display.show(screen, {});
    for (const std::string& row : block) print(row);
    display.show(screen, {});
    EXPECT_TRUE(testing::gridMismatch(term, screen).empty()) << testing::gridMismatch(term, screen);
    const bool moved = term.lastWrite().find("\x1b[2L") != std::string::npos;
    EXPECT_EQ(moved, insertDelete) << term.lastWrite();
  }
}

TEST_F(AnsiDisplayTest, BellRingsAtOnce) {
  display.bell();
  EXPECT_EQ(term.bells(), 1);
}

// A terminal as the shell leaves it, a prompt on row 1 and the cursor on
// the row below, taken over by an open display.
struct ShellTerminal {
  explicit ShellTerminal(std::string_view prompt) {
    term.preload(1, prompt);
    term.write("\x1b[2H");
    display.open();
  }
  GridTerminal term;
  AnsiDisplay display{term, [] { return TerminalSize{}; }};
};

TEST(AnsiDisplayModes, OpenSwitchesModesAndCloseUndoesThemInReverse) {
  ShellTerminal shell("$ shell prompt");
  GridTerminal& term = shell.term;
  AnsiDisplay& display = shell.display;
  EXPECT_EQ(term.modeLog(), (std::vector<std::string>{"?1049h", "?7l", "r1;24", "?25l", "?2004h"}));
  EXPECT_TRUE(term.alternateScreen());
  EXPECT_FALSE(term.autowrap());
  EXPECT_EQ(term.scrollBottom(), 24);

  Screen screen;
  screen.at(1, 1) = Cell{'X', attribute(9, 0)};
  display.show(screen, CursorView{12, 5, true, CursorShape::Block});
  const auto shown = static_cast<std::ptrdiff_t>(term.modeLog().size());
  display.close(screen, CursorView{13, 1, true, CursorShape::Underline});
  const std::vector<std::string> undone(term.modeLog().begin() + shown, term.modeLog().end());
  EXPECT_EQ(undone, (std::vector<std::string>{"?2004l", "q0", "?25h", "r", "?7h", "?1049l"}));
  EXPECT_FALSE(term.alternateScreen());
  EXPECT_EQ(term.rowUtf8(1), "$ shell prompt");
  EXPECT_TRUE(term.autowrap());
  EXPECT_EQ(term.scrollBottom(), 25);
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_EQ(term.cursorShape(), 0);
  EXPECT_TRUE(term.defaultColours());

  const int writes = term.writes();
  display.close(screen, CursorView{});
  EXPECT_EQ(term.writes(), writes) << "a second close writes nothing";
}

// The alternate screen vanishes at close; the last screen's text stays
// readable on the terminal's own screen, below what the shell showed.
TEST(AnsiDisplayModes, CloseLeavesTheLastScreenOnTheMainScreen) {
  ShellTerminal shell("$ ./pavis3");
  GridTerminal& term = shell.term;
  AnsiDisplay& display = shell.display;
  Screen screen;
  const std::string score = "Score: 42";
  for (std::size_t i = 0; i < score.size(); ++i)
    screen.at(3, static_cast<int>(i) + 1) = Cell{static_cast<std::uint8_t>(score[i]), attribute(10, 0)};
  screen.at(5, 1) = Cell{0xE1, attribute(30, 0)};  // blinking yellow beta
  screen.at(5, 2) = Cell{'!', attribute(14, 0)};
  display.show(screen, CursorView{});
  display.close(screen, CursorView{6, 1, true, CursorShape::Underline});

  EXPECT_FALSE(term.alternateScreen());
  EXPECT_EQ(term.rowUtf8(1), "$ ./pavis3");
  EXPECT_EQ(term.rowUtf8(2), "Score: 42") << "blank rows above the first text are left out";
  EXPECT_EQ(term.rowUtf8(3), "");
  EXPECT_EQ(term.rowUtf8(4), "\u00DF!");
  EXPECT_EQ(term.at(2, 1).foreground, 92);
  EXPECT_EQ(term.at(2, 1).background, 40) << "on the game's black, whatever the theme";
  EXPECT_EQ(term.at(2, 80).background, 40) << "all 80 columns";
  EXPECT_EQ(term.at(3, 1).background, 40) << "blank rows between too";
  EXPECT_EQ(term.at(5, 1).background, 49) << "the shell's row after them";
  EXPECT_TRUE(term.at(4, 1).blink);
  EXPECT_FALSE(term.at(4, 2).blink);
  EXPECT_EQ(term.at(4, 2).foreground, 93);
  EXPECT_EQ(term.cursorRow(), 5);
  EXPECT_EQ(term.cursorColumn(), 1);
  EXPECT_TRUE(term.defaultColours());
}

// GNU screen by default: no alternate screen, the game drawn on the
// terminal's own screen. The copy replaces it from the top, and no row of
// the game is left above or below it.
TEST(AnsiDisplayModes, CloseWithoutAlternateScreenLeavesNoStaleRow) {
  GridTerminal term(25, 80, {.alternateScreen = false});
  term.preload(1, "$ ./pavis3");
  AnsiDisplay display(term, [] { return TerminalSize{}; });
  display.open();
  Screen screen;
  for (int r = 1; r <= kScrollBottom; ++r) screen.at(r, 1) = Cell{static_cast<std::uint8_t>('A' + r), 7};
  display.show(screen, CursorView{});
  display.scrolling(screen);
  screen.scrollUp(Cell{' ', 7});
  screen.at(22, 1) = Cell{'Z', 15};
  display.show(screen, CursorView{});
  display.close(screen, CursorView{23, 1, true, CursorShape::Underline});
  for (int r = 1; r <= 21; ++r) EXPECT_EQ(term.rowUtf8(r), std::string(1, static_cast<char>('A' + r + 1))) << r;
  EXPECT_EQ(term.rowUtf8(22), "Z");
  for (int r = 23; r <= 25; ++r) EXPECT_EQ(term.rowUtf8(r), "") << r;
  EXPECT_EQ(term.cursorRow(), 23);
}

// NO_COLOR: the terminal's own colours everywhere, on the game screen and
// in the copy at close; the layout and the cursor shapes stay.
TEST(AnsiDisplayModes, WithoutColoursNoCellGetsAColour) {
  GridTerminal term;
  AnsiDisplay display(term, [] { return TerminalSize{}; }, {.colour = false});
  display.open();
  Screen screen;
  screen.at(2, 3) = Cell{'Y', attribute(14 + 16, 1)};
  screen.at(3, 1) = Cell{'N', attribute(12, 0)};
  display.show(screen, CursorView{4, 4, true, CursorShape::Block});
  EXPECT_EQ(term.at(2, 3).glyph, U'Y');
  EXPECT_EQ(term.at(2, 3), (GridCell{U'Y', 39, 49, false}));
  EXPECT_EQ(term.at(3, 1), (GridCell{U'N', 39, 49, false}));
  EXPECT_EQ(term.cursorShape(), 2);
  display.close(screen, CursorView{4, 1, true, CursorShape::Underline});
  EXPECT_EQ(term.rowUtf8(1), "  Y");
  EXPECT_EQ(term.at(1, 3), (GridCell{U'Y', 39, 49, false}));
  EXPECT_EQ(term.at(2, 1), (GridCell{U'N', 39, 49, false}));
}

TEST(AnsiDisplayModes, RestoreBytesAloneGiveTheTerminalBack) {
  GridTerminal term;
  AnsiDisplay display(term, [] { return TerminalSize{}; });
  display.open();
  Screen screen;
  screen.at(2, 2) = Cell{'Y', attribute(20, 0)};
  display.show(screen, CursorView{4, 4, true, CursorShape::Block});
  term.write("\x1b[?2026h\x1b[3;3H");  // a frame the signal cut short
  term.write(display.restoreBytes());  // what a fatal signal's handler writes
  EXPECT_FALSE(term.synchronizing());
  EXPECT_FALSE(term.alternateScreen());
  EXPECT_TRUE(term.autowrap());
  EXPECT_EQ(term.scrollBottom(), 25);
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_EQ(term.cursorShape(), 0);
  EXPECT_TRUE(term.defaultColours());
}

}  // namespace
}  // namespace pavis

/*
 * Drives a Console through a test rig with scripted input and a recording display, then checks the
 * cells, the cursor and what the display was told. Output changes the console's screen at once,
 * but the display is not asked to show it until a wait for input. Rows 1 to 24 scroll and row 25
 * stays put. A row filled to column 80 leaves the cursor at 81, a pending wrap that the next
 * output settles, and many of the cases turn on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/program_end.h"
#include "support/console_rig.h"

namespace pavis {

namespace {

using testing::ConsoleRigWith;
using testing::RecordingDisplay;
using testing::rowText;

// Keeps a copy of the screen it is told about, to check it hears before the
// change.
class CapturingDisplay : public RecordingDisplay {
 public:
  // Each holds the screen from the latest call; a second scroll or clear overwrites the first.
  Screen beforeScroll, beforeClear;
  void scrolling(const Screen& before) override {
    // The base class does the counting, so without this call display.scrolls would stay at 0.
    RecordingDisplay::scrolling(before);
    // A copy, because the tests read it after the console has gone on to change its screen.
    beforeScroll = before;
  }
  void clearing(const Screen& before) override {
    RecordingDisplay::clearing(before);
    beforeClear = before;
  }
};

// The labels start eight columns apart, at 1, 9, 17 and so on, so the 1 of the tenth stands at 9 *
// 8 + 1 = 73.
const std::string kLabels = "1       2       3       4       5       6       7       8       9       10";

class ConsoleOutput : public ::testing::Test {
 protected:
  // Puts the cursor anywhere, column 81 (the pending wrap) included.
  void placeAt(int row, int column) {
    // locate refuses column 81, so it is reached by writing a character in column 80. That leaves
    // a # on the screen.
    if (column <= kColumns) return console.locate(row, column);
    console.locate(row, kColumns);
    console.putChar('#');
  }
  void expectCursor(int row, int column) {
    EXPECT_EQ(console.cursorRow(), row);
    EXPECT_EQ(console.cursorColumn(), column);
  }
  // The assertion leaves this helper at the first wrong cell, so one fault does not print 2000
  // failures; the test itself goes on.
  void expectAllCells(std::uint8_t ch, std::uint8_t attr) {
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kColumns; ++c) ASSERT_EQ(console.screen().at(r, c), (Cell{ch, attr})) << r << "," << c;
  }

  // The rig must stay first: the references below bind to its parts, and members are set up in the
  // order they are declared.
  ConsoleRigWith<CapturingDisplay> rig;
  testing::ScriptedInput& input = rig.input;
  Keyboard& keyboard = rig.keyboard;
  CapturingDisplay& display = rig.display;
  Console& console = rig.console;
};

TEST_F(ConsoleOutput, OpensBlankInLightGreyWithTheCursorHome) {
  EXPECT_EQ(display.opens, 1);
  expectAllCells(' ', 7);
  expectCursor(1, 1);
  EXPECT_EQ(console.currentAttribute(), 7);
  EXPECT_FALSE(console.labelsShown());
}

TEST_F(ConsoleOutput, PrintWritesInTheCurrentColourAndShowsNothing) {
  console.setColor(14);
  console.print("Hello");
  EXPECT_EQ(rowText(console.screen(), 1), "Hello");
  EXPECT_EQ(console.screen().at(1, 5), (Cell{'o', 14}));
  expectCursor(1, 6);
  // Printing alone never reaches the display.
  EXPECT_EQ(display.shows, 0);
}

TEST_F(ConsoleOutput, NewLineOnRow24ScrollsTheScrollAreaAndKeepsRow25) {
  console.locate(25, 1);
  console.print("footer");
  console.locate(1, 1);
  console.print("top");
  console.locate(24, 1);
  // Set after the other text is printed, so that attribute 12 on the new row can only come from
  // the scroll.
  console.setColor(12);
  console.printLine("bottom");

  EXPECT_EQ(display.scrolls, 1);
  EXPECT_EQ(console.scrollCount(), 1);
  // Row 1 still reads "top" here, so the display was told before the rows moved.
  EXPECT_EQ(rowText(display.beforeScroll, 1), "top");
  EXPECT_EQ(rowText(console.screen(), 1), "");
  EXPECT_EQ(rowText(console.screen(), 23), "bottom");
  EXPECT_EQ(rowText(console.screen(), 24), "");
  EXPECT_EQ(console.screen().at(24, 1).attr, 12);  // the uncovered row takes the current colour
  EXPECT_EQ(rowText(console.screen(), 25), "footer");
  expectCursor(24, 1);
}

// Row 25 lies outside the scroll area, so a new line there does not just move up to row 24 but
// scrolls as well.
TEST_F(ConsoleOutput, NewLineOnRow25GoesToRow24AndScrolls) {
  console.locate(25, 10);
  console.newLine();
  expectCursor(24, 1);
  EXPECT_EQ(display.scrolls, 1);
}

TEST_F(ConsoleOutput, LineOfEightyBytesLeavesNoEmptyRow) {
  const std::string full(80, 'x');
  console.printLine(full);
  // The text leaves the cursor at 81, and the line's end uses up that pending wrap: one row down,
  // not two.
  expectCursor(2, 1);
  console.printLine("next");
  EXPECT_EQ(rowText(console.screen(), 1), full);
  EXPECT_EQ(rowText(console.screen(), 2), "next");
}

TEST_F(ConsoleOutput, ItemThatDoesNotFitStartsANewRow) {
  struct Case {
    const char* name;
    int column;
    std::function<void(Console&)> output;
    int row, endColumn;
  };
  // An item must fit in the columns left. Ten bytes at 71 fill 71 to 80 exactly and leave the
  // cursor at 81; at 75 they would run to 84, so they start on row 2 and end at 11. The number 99
  // is written with a space on each side, four columns in all. The 85 bytes fit on no row, so they
  // break after 80 and leave five on row 2. An empty item does not settle a pending wrap, but an
  // empty line does.
  const std::vector<Case> cases = {
      {"10 bytes at 75", 75, [](Console& c) { c.print("0123456789"); }, 2, 11},
      {"10 bytes at 71 fit", 71, [](Console& c) { c.print("0123456789"); }, 1, 81},
      {"99 at 78 needs 4 columns", 78, [](Console& c) { c.printNumber(99); }, 2, 5},
      {"99 at 77 fits", 77, [](Console& c) { c.printNumber(99); }, 1, 81},
      {"empty line at 1", 1, [](Console& c) { c.printLine(""); }, 2, 1},
      {"empty line at 81", 81, [](Console& c) { c.printLine(""); }, 2, 1},
      {"empty item at 81", 81, [](Console& c) { c.print(""); }, 1, 81},
      {"85 bytes at 1 wrap", 1, [](Console& c) { c.print(std::string(85, 'w')); }, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings the cursor home and blanks the row, so no case sees the text of the one before.
    console.clear();
    placeAt(1, c.column);
    c.output(console);
    expectCursor(c.row, c.endColumn);
  }
}

TEST_F(ConsoleOutput, WrappedItemContinuesOnTheNextRow) {
  console.locate(1, 75);
  console.print("0123456789");
  EXPECT_EQ(rowText(console.screen(), 1), "");
  EXPECT_EQ(rowText(console.screen(), 2), "0123456789");

  console.clear();
  // Two columns are left, and -20 with its trailing space needs four.
  console.print(std::string(78, '-'));
  console.printNumber(-20);
  EXPECT_EQ(rowText(console.screen(), 2), "-20");
}

TEST_F(ConsoleOutput, PrintNumberWritesTheFormattedText) {
  console.printNumber(0);
  console.printNumber(-20);
  console.printNumber(7.5f);
  EXPECT_EQ(rowText(console.screen(), 1), " 0 -20  7.5");
  // A number has a space or a minus sign in front and a space behind: 3 + 4 + 5 = 12 columns, so
  // the cursor stands at 13.
  expectCursor(1, 13);
}

TEST_F(ConsoleOutput, LocateThenPrintLineEndsAtTheStartOfTheNextRow) {
  console.locate(20, 35);
  console.printLine("123456789");
  EXPECT_EQ(rowText(console.screen(), 20), std::string(34, ' ') + "123456789");
  expectCursor(21, 1);
}

TEST_F(ConsoleOutput, ClearBlanksEveryRowAndKeepsTheColour) {
  console.print("old");
  console.locate(25, 1);
  console.print("old");
  console.setColor(13);
  console.clear();

  EXPECT_EQ(display.clears, 1);
  EXPECT_EQ(rowText(display.beforeClear, 1), "old");
  // The blanks take the current colour, not the light grey the screen opened with.
  expectAllCells(' ', 13);  // background 0: a black screen
  expectCursor(1, 1);
  console.print("A");
  EXPECT_EQ(console.screen().at(1, 1), (Cell{'A', 13}));
}

TEST_F(ConsoleOutput, SetColorMakesTheAttribute) {
  struct Case {
    int foreground;
    std::uint8_t attr;
  };
  // Colours 0 to 15 are the attribute itself. From 16 up, the low four bits stay and the top bit
  // is set: 20 is 16 + 4, which gives 0x84.
  for (const Case& c : {Case{0, 0x00}, Case{4, 0x04}, Case{15, 0x0F}, Case{16, 0x80}, Case{20, 0x84}, Case{31, 0x8F}}) {
    console.setColor(c.foreground);
    EXPECT_EQ(console.foreground(), c.foreground);
    EXPECT_EQ(console.currentAttribute(), c.attr) << c.foreground;
  }
  EXPECT_EQ(console.background(), 0);
}

TEST_F(ConsoleOutput, TabWritesBlanksToTheNextStop) {
  struct Case {
    int column;
    int row, endColumn;
  };
  // Stops are eight columns apart. From 74 the blanks run to 80 and leave the wrap pending; from
  // 81 the wrap comes first, so the tab fills columns 1 to 8 of row 2.
  for (const Case& c : {Case{1, 1, 9}, Case{8, 1, 9}, Case{9, 1, 17}, Case{74, 1, 81}, Case{81, 2, 9}}) {
    SCOPED_TRACE(c.column);
    console.clear();
    console.setColor(10);
    placeAt(1, c.column);
    console.putChar(9);
    expectCursor(c.row, c.endColumn);
    // Looks at the last blank written, to see that a tab paints cells in the current colour and
    // does not merely move the cursor.
    EXPECT_EQ(console.screen().at(c.row, c.endColumn - 1), (Cell{' ', 10}));
  }
}

TEST_F(ConsoleOutput, CursorMoveBytesStayInsideTheScrollArea) {
  struct Case {
    std::uint8_t byte;
    int row, column;
    int toRow, toColumn;
  };
  // Byte 28 moves right, 29 left, 30 up, 31 down and 11 home. Right from column 80 goes on to the
  // next row and left from column 1 to the one before, but the corners at 1,1 and 24,80 hold the
  // cursor, and so does row 25 in these cases. Left from the pending wrap goes to column 80.
  const Case cases[] = {
      {28, 1, 5, 1, 6},     {28, 1, 80, 2, 1},  {28, 1, 81, 2, 1},  {28, 24, 80, 24, 80},
      {28, 25, 80, 25, 80}, {29, 2, 1, 1, 80},  {29, 1, 1, 1, 1},   {29, 3, 81, 3, 80},
      {29, 25, 1, 25, 1},   {30, 5, 3, 4, 3},   {30, 1, 3, 1, 3},   {30, 25, 3, 25, 3},
      {31, 5, 3, 6, 3},     {31, 24, 3, 24, 3}, {31, 25, 3, 25, 3}, {11, 12, 40, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int{c.byte} << " from " << c.row << "," << c.column);
    placeAt(c.row, c.column);
    // Taken after placeAt, which may itself have written a character.
    const Screen before = console.screen();
    console.putChar(c.byte);
    expectCursor(c.toRow, c.toColumn);
    EXPECT_EQ(console.screen(), before);
  }
  // Even down and right at the bottom of the scroll area must not scroll.
  EXPECT_EQ(display.scrolls, 0);
}

TEST_F(ConsoleOutput, OtherControlBytes) {
  console.print("text");
  console.putChar(7);
  EXPECT_EQ(display.bells, 1);
  expectCursor(1, 5);

  console.putChar(10);
  expectCursor(2, 1);

  console.putChar(12);
  EXPECT_EQ(display.clears, 1);
  expectAllCells(' ', 7);
  expectCursor(1, 1);
}

TEST_F(ConsoleOutput, BytesOutsideTheControlTableArePrintable) {
  // Built from a list because the bytes include 0, which would end a plain string literal.
  const std::string bytes = {0, 1, 6, 8, 14, 27, 32, '\x7F', '\xE1', '\xFF'};
  console.print(bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    EXPECT_EQ(console.screen().at(1, static_cast<int>(i) + 1).ch, static_cast<std::uint8_t>(bytes[i]));
  expectCursor(1, static_cast<int>(bytes.size()) + 1);
}

TEST_F(ConsoleOutput, ArgumentsOutOfRangeAreIllegalFunctionCalls) {
  // Each call is one step outside its range: colours 0 to 31, rows 1 to 25, columns 1 to 80.
  const std::vector<std::function<void()>> calls = {
      [&] { console.setColor(-1); },  [&] { console.setColor(32); }, [&] { console.locate(0, 1); },
      [&] { console.locate(26, 1); }, [&] { console.locate(1, 0); }, [&] { console.locate(1, 81); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_THROW(calls[i](), IllegalFunctionCall) << i;
  try {
    console.setColor(99);
    ADD_FAILURE() << "setColor(99) returned";
  } catch (const IllegalFunctionCall& e) {
    EXPECT_STREQ(e.what(), "Illegal function call");
  }
  // A refused call must leave the colour and the cursor as they were.
  EXPECT_EQ(console.foreground(), 7);
  expectCursor(1, 1);
}

TEST_F(ConsoleOutput, LabelRowIsDrawnBlankedAndRedrawnByClear) {
  console.locate(10, 20);
  console.setColor(11);
  console.editSurface().toggleLabels();
  EXPECT_TRUE(console.labelsShown());
  EXPECT_EQ(rowText(console.screen(), 25), kLabels);
  // Column 80 lies past the last label, yet it has the current colour too: the whole row is
  // painted.
  EXPECT_EQ(console.screen().at(25, 80), (Cell{' ', 11}));
  expectCursor(10, 20);

  console.setColor(9);
  console.clear();
  EXPECT_EQ(rowText(console.screen(), 25), kLabels);
  // Clearing draws the labels again in the new colour 9; column 73 holds the 1 of the tenth label.
  EXPECT_EQ(console.screen().at(25, 73), (Cell{'1', 9}));
  // While the labels are shown, row 25 belongs to them and cannot be located to; row 24 still can.
  EXPECT_THROW(console.locate(25, 1), IllegalFunctionCall);
  console.locate(24, 80);

  console.editSurface().toggleLabels();
  EXPECT_EQ(rowText(console.screen(), 25), "");
  expectCursor(24, 80);
  // Row 25 is open again once the labels are off; a throw here would fail the test.
  console.locate(25, 1);
}

TEST_F(ConsoleOutput, CloseTakesTheLabelsOffAndShowsTheCursorOnce) {
  console.editSurface().toggleLabels();
  // Leaves the cursor at the pending wrap, which close must show in column 80.
  console.print(std::string(80, 'x'));
  console.close();
  // The second call must do nothing: the display counts one close.
  console.close();

  EXPECT_EQ(display.closes, 1);
  EXPECT_FALSE(console.labelsShown());
  EXPECT_EQ(rowText(console.screen(), 25), "");
  EXPECT_EQ(display.lastCursor, (CursorView{1, 80, true, CursorShape::Underline}));
}

TEST_F(ConsoleOutput, ShowPassesTheCursorWithThePendingWrapInColumn80) {
  console.print(std::string(80, 'x'));
  console.editSurface().showEditing(CursorShape::Block);
  EXPECT_EQ(display.shows, 1);
  EXPECT_EQ(display.lastCursor, (CursorView{1, 80, true, CursorShape::Block}));
  // Column 80 is for the display only; the console keeps the wrap pending.
  EXPECT_EQ(console.cursorColumn(), 81);
}

TEST_F(ConsoleOutput, ResizedWindowIsShownAgainAsLastShown) {
  console.locate(5, 7);
  console.editSurface().showEditing(CursorShape::Underline);
  console.print("later");  // not shown until the next wait
  // The resize comes before the key, so take has to deal with it before it can return the x.
  input.resize().type("x");
  keyboard.take();
  EXPECT_EQ(display.shows, 2);
  // Printing "later" moved the console's cursor on to column 12, but the redraw repeats the 5,7 of
  // the last show.
  EXPECT_EQ(display.lastCursor, (CursorView{5, 7, true, CursorShape::Underline}));
}

}  // namespace
}  // namespace pavis

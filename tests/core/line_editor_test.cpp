/*
 * Drives LineEditor with terminal bytes and checks what it leaves behind. A test presses chunks on
 * a console rig, the editor runs on the console's edit surface until Enter, and the test then
 * compares the line, the edit position, the screen cells, the cursor and the beeps. The screen
 * outlives the editor, so a test can print around the answer area first or edit several times on
 * one rig. A table covers the single keys on a short line; the tests after it cover the 255-byte
 * limit, the cells written, wrapping with scrolling, and the cursor's shape.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "console/console.h"
#include "support/console_rig.h"

namespace pavis {
namespace {

using testing::ConsoleRig;
using testing::ConsoleRigWith;
using testing::RecordingDisplay;
using testing::rowBytes;
using testing::rowText;

// Terminal bytes of the keys the tests press.
namespace keys {
constexpr const char* Up = "\x1b[A";
constexpr const char* Left = "\x1b[D";
constexpr const char* Right = "\x1b[C";
constexpr const char* Home = "\x1b[H";
constexpr const char* End = "\x1b[F";
constexpr const char* Ins = "\x1b[2~";
constexpr const char* Del = "\x1b[3~";
constexpr const char* PgUp = "\x1b[5~";
constexpr const char* F1 = "\x1bOP";
constexpr const char* CtrlLeft = "\x1b[1;5D";
constexpr const char* CtrlRight = "\x1b[1;5C";
constexpr const char* CtrlEnd = "\x1b[1;5F";
constexpr const char* Esc = "\x1b";
}  // namespace keys

// Edits one line from the cursor; the editor stops at Enter.
template <typename DisplayType>
EditState edit(ConsoleRigWith<DisplayType>& rig, const std::vector<std::string>& chunks) {
  // The chunks join those pressed before, so a test can press the bulk of a long line first; the
  // last keys must include Enter.
  rig.press(chunks);
  LineEditor editor(rig.console.editSurface());
  editor.run();
  return editor.state();
}

// Fills a line with blanks to the width of a screen row. It suits lines of up to 80 bytes, as
// resize would cut a longer one.
std::string padded(std::string s) {
  s.resize(kColumns, ' ');
  return s;
}

struct EditCase {
  const char* what;
  std::vector<std::string> chunks;  // Enter added at the end
  std::string line;
  // Counted from 0, so the cursor's column on row 1 is one more. It equals the line's length when
  // the cursor is behind the last byte.
  std::size_t position;
  int bells = 0;
};

// From row 1, column 1: the line, the edit position, the cells of row 1
// (blanks where bytes fell off) and the cursor at the edit position.
TEST(LineEditor, KeysGiveTheLineAndPosition) {
  // In "ab cd-ef" the blank and the hyphen both part words, which begin at 0, 3 and 6. Tab stops
  // lie 8 apart: a tab from 3 goes to 8, from 8 to 16.
  const EditCase cases[] = {
      {"typing", {"ab"}, "ab", 2},
      {"backspace", {"abc", keys::Left, "\b"}, "ac", 1},
      {"backspace at 0 deletes the first byte", {"ab", keys::Home, "\b"}, "b", 0},
      {"backspace on an empty line", {"\b"}, "", 0},
      {"DEL byte is backspace", {"ab", "\x7f"}, "a", 1},
      {"del", {"abc", keys::Home, keys::Del}, "bc", 0},
      {"del at the end", {"abc", keys::Del}, "abc", 3},
      {"left at 0", {"a", keys::Home, keys::Left}, "a", 0},
      {"ctrl-] and ctrl-\\", {"abc", "\x1d", "\x1d", "\x1c"}, "abc", 2},
      {"right at the end appends a blank", {"ab", keys::Right}, "ab ", 3},
      {"right inside", {"ab", keys::Home, keys::Right}, "ab", 1},
      {"home, end", {"abc", keys::Home, keys::End}, "abc", 3},
      {"ctrl-k, ctrl-n", {"abc", "\x0b", "x", "\x0e"}, "xbc", 3},
      {"overwrite", {"abc", keys::Home, "X"}, "Xbc", 1},
      {"insert", {"abc", keys::Home, keys::Ins, "XY"}, "XYabc", 2},
      {"ctrl-r toggles back", {"abc", keys::Home, "\x12", "\x12", "X"}, "Xbc", 1},
      {"left ends insert mode", {"abc", keys::Ins, keys::Left, "X"}, "abX", 3},
      {"ctrl-j ends insert mode", {"abc", keys::Home, keys::Ins, "\n", "X"}, "Xbc", 1},
      {"esc empties", {"abc", keys::Esc, "d"}, "d", 1},
      {"ctrl-u empties", {"abc", "\x15"}, "", 0},
      {"ctrl-end", {"abcd", keys::Left, keys::Left, keys::CtrlEnd}, "ab", 2},
      {"ctrl-e", {"abcd", keys::Home, "\x05"}, "", 0},
      {"tab from 3", {"abc", "\t"}, "abc     ", 8},
      {"tab from 8 adds 8", {"abcdefgh", "\t"}, "abcdefgh        ", 16},
      {"tab in insert mode", {"ab", keys::Home, keys::Ins, "\t"}, "        ab", 8},
      {"ctrl-left to the word before", {"ab cd-ef", keys::CtrlLeft}, "ab cd-ef", 6},
      {"ctrl-left twice", {"ab cd-ef", keys::CtrlLeft, keys::CtrlLeft}, "ab cd-ef", 3},
      {"ctrl-b from inside a word", {"ab cd-ef", keys::Left, "\x02", "\x02"}, "ab cd-ef", 3},
      {"ctrl-left with no word before", {"  ab", keys::Home, keys::Right, "\x02"}, "  ab", 0},
      {"ctrl-right", {"ab cd-ef", keys::Home, keys::CtrlRight}, "ab cd-ef", 3},
      {"ctrl-f from inside a word",
       {"ab cd-ef", keys::Home, keys::Right, keys::Right, keys::Right, keys::Right, "\x06"},
       "ab cd-ef",
       6},
      {"ctrl-right in the last word", {"ab cd-ef", keys::Left, keys::CtrlRight}, "ab cd-ef", 8},
      {"stored controls", {"\x01\x04\x0f\x10\x11\x13\x16\x1a"}, "\x01\x04\x0f\x10\x11\x13\x16\x1a", 8},
      {"code page 437 text", {"\xc3\x84x"}, "\x8ex", 2},
      {"beeping keys", {"ab", keys::Up, "\x1b[B", "\a", "\x0c", "\x1e", "\x1f"}, "ab", 2, 6},
      {"unknown extended key", {"ab", keys::PgUp}, "ab", 2, 1},
      {"text with no code page 437 form", {"a", "\xe2\x82\xac"}, "a", 1, 1},
      {"function keys do nothing", {"ab", keys::F1, "\x1b[24~"}, "ab", 2},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case, so that cells, cursor and beep count do not carry over.
    ConsoleRig rig;
    rig.press(c.chunks);
    rig.press({"\r"});
    LineEditor editor(rig.console.editSurface());
    EXPECT_EQ(editor.run(), c.line);
    EXPECT_EQ(editor.state().position, c.position);
    EXPECT_EQ(rowBytes(rig.console.screen(), 1), padded(c.line));
    EXPECT_EQ(rig.console.cursorRow(), 1);
    EXPECT_EQ(rig.console.cursorColumn(), static_cast<int>(c.position) + 1);
    EXPECT_EQ(rig.display.bells, c.bells);
  }
}

TEST(LineEditor, RefusesAByteBeyond255WithABeep) {
  ConsoleRig rig;
  // Fifteen chunks of 16 make 240 bytes; the 15 that edit presses first fill the line to 255.
  for (int i = 0; i < 15; ++i) rig.press({std::string(16, 'a')});
  EditState s = edit(rig, {std::string(15, 'a'), "b", keys::Right, "\t", "\r"});
  EXPECT_EQ(s.line, std::string(255, 'a'));
  EXPECT_EQ(rig.display.bells, 3);  // "b", Right's blank, the tab's first blank
  // 255 bytes take three rows of 80 and 15 cells of row 4, which puts the cursor in column 16.
  EXPECT_EQ(rowBytes(rig.console.screen(), 4), padded(std::string(15, 'a')));
  EXPECT_EQ(rig.console.cursorColumn(), 16);
}

// A burst that does not fit goes in whole or not at all, with one beep;
// a smaller burst after it still fits.
TEST(LineEditor, RefusesAGroupThatDoesNotFitAsAWhole) {
  ConsoleRig rig;
  for (int i = 0; i < 15; ++i) rig.press({std::string(16, 'a')});
  // The line grows from 240 to 250; six more would make 256, so no b goes in, not even the five
  // that would fit. Then cc gives 252, x 253 and yz exactly 255.
  EditState s = edit(rig, {std::string(10, 'a'), std::string(6, 'b'), "cc", keys::Home, keys::Ins, "x", "yz\r"});
  EXPECT_EQ(s.line, "xyz" + std::string(250, 'a') + "cc");
  EXPECT_EQ(rig.display.bells, 1);
}

TEST(LineEditor, InsertIntoAFullLineIsRefused) {
  ConsoleRig rig;
  for (int i = 0; i < 15; ++i) rig.press({std::string(16, 'a')});
  // The b replaces a byte and leaves the length at 255; the c, in insert mode, would make it 256.
  EditState s = edit(rig, {std::string(15, 'a'), keys::Home, "b", keys::Ins, "c", "\r"});
  EXPECT_EQ(s.line, "b" + std::string(254, 'a'));  // overwriting still fits
  EXPECT_EQ(rig.display.bells, 1);
}

// The answer area between two arrows: only cells the line occupies or
// occupied are written.
TEST(LineEditor, WritesOnlyTheCellsTheLineTakes) {
  ConsoleRig rig;
  rig.console.locate(20, 35);
  rig.console.print("==>");
  rig.console.locate(20, 41);
  rig.console.print("<==");
  rig.console.locate(20, 39);
  edit(rig, {"ab", "\r"});
  EXPECT_EQ(rowText(rig.console.screen(), 20), std::string(34, ' ') + "==> ab<==");
  rig.console.locate(20, 39);
  // The c lands in column 41, on the first byte of the right arrow.
  edit(rig, {"ab", "c", "\r"});
  EXPECT_EQ(rowText(rig.console.screen(), 20), std::string(34, ' ') + "==> abc==");
  rig.console.locate(20, 39);
  // Column 41 turns blank when c is deleted: what the line covered does not come back.
  edit(rig, {"abc", "\b", "\r"});
  EXPECT_EQ(rowText(rig.console.screen(), 20), std::string(34, ' ') + "==> ab ==");
}

TEST(LineEditor, StartsOnTheNextRowFromThePendingWrap) {
  ConsoleRig rig;
  rig.console.locate(2, 1);
  rig.console.print("ZZ");
  rig.console.locate(1, 1);
  // Filling row 1 to column 80 leaves the cursor there with the wrap still to come; the editor
  // carries it out before it notes its start.
  rig.console.print(std::string(80, '-'));
  EditState s = edit(rig, {"\r"});
  EXPECT_EQ(s.startRow, 2);
  EXPECT_EQ(s.startColumn, 1);
  EXPECT_EQ(rowText(rig.console.screen(), 2), " Z");  // that cell blanked
  EXPECT_EQ(rig.console.cursorRow(), 2);
  EXPECT_EQ(rig.console.cursorColumn(), 1);
}

TEST(LineEditor, CtrlTTogglesTheLabelsAndLeavesTheLine) {
  ConsoleRig rig;
  EditState s = edit(rig, {"ab", "\x14", "\r"});
  EXPECT_EQ(s.line, "ab");
  EXPECT_TRUE(rig.console.labelsShown());
  EXPECT_EQ(rowText(rig.console.screen(), 25).substr(0, 10), "1       2 ");
  EXPECT_EQ(rowText(rig.console.screen(), 1), "ab");
  // The labels outlast the first editor, so Ctrl-T in a second one turns them off.
  s = edit(rig, {"\x14", "\r"});
  EXPECT_FALSE(rig.console.labelsShown());
  EXPECT_EQ(rowText(rig.console.screen(), 25), "");
}

// Neighbouring bytes differ, and 80 is no multiple of 26, so text shifted by one cell or one row
// does not match.
std::string pattern(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}

// A line typed on row 24 runs on to the next row and scrolls the scroll
// area; later edits follow it up the screen.
TEST(LineEditor, WrapsPastColumn80AndScrollsAtRow24) {
  ConsoleRig rig;
  rig.console.locate(24, 1);
  // 80 bytes fill row 24 and the other 20 wrap, which scrolls the start of the line to row 23.
  for (std::size_t i = 0; i < 100; i += 16) rig.press({pattern(100).substr(i, 16)});
  // Del at the start leaves 99 bytes and pulls the rest back across the row boundary. End goes to
  // position 99 and two Lefts to 97, which is 17 cells into row 24: column 18.
  EditState s = edit(rig, {keys::Home, keys::Del, keys::End, keys::Left, keys::Left, "\r"});
  const std::string line = pattern(100).substr(1);
  EXPECT_EQ(s.line, line);
  EXPECT_EQ(rig.console.scrollCount(), 1);
  EXPECT_EQ(rowBytes(rig.console.screen(), 23), line.substr(0, 80));
  EXPECT_EQ(rowBytes(rig.console.screen(), 24), padded(line.substr(80)));  // the 100th cell blanked
  EXPECT_EQ(rig.console.cursorRow(), 24);
  EXPECT_EQ(rig.console.cursorColumn(), 18);
}

TEST(LineEditor, LeftFromColumn1GoesToColumn80OfTheRowAbove) {
  ConsoleRig rig;
  rig.console.locate(10, 71);
  // The digits fill columns 71 to 80 and ab goes to row 11. Three Lefts lead from position 12 to
  // 9, the last digit.
  EditState s = edit(rig, {"0123456789", "ab", keys::Left, keys::Left, keys::Left, "\r"});
  EXPECT_EQ(s.position, 9);
  EXPECT_EQ(rig.console.cursorRow(), 10);
  EXPECT_EQ(rig.console.cursorColumn(), 80);
  EXPECT_EQ(rowText(rig.console.screen(), 11), "ab");
}

// A line that ends in column 80 leaves the cursor on the next row, which
// scrolls when the line ends on row 24.
TEST(LineEditor, CursorAfterColumn80MovesToTheNextRow) {
  ConsoleRig rig;
  rig.console.locate(24, 71);
  edit(rig, {"0123456789", "\r"});
  EXPECT_EQ(rig.console.scrollCount(), 1);
  EXPECT_EQ(rowText(rig.console.screen(), 23), std::string(70, ' ') + "0123456789");
  EXPECT_EQ(rig.console.cursorRow(), 24);
  EXPECT_EQ(rig.console.cursorColumn(), 1);
}

struct ShapeLog : RecordingDisplay {
  std::vector<CursorView> views;
  // The base class still records as usual; the views are kept as well, so that the order of all of
  // them can be checked.
  void show(const Screen& screen, const CursorView& cursor) override {
    RecordingDisplay::show(screen, cursor);
    views.push_back(cursor);
  }
};

// Shown at each wait for a key, in the mode's shape and at the edit
// position; the wait after the line read shows the screen with it hidden.
TEST(LineEditor, ShowsTheCursorOnlyWhileAwaitingAKey) {
  ConsoleRigWith<ShapeLog> rig;
  // Four keys give the editor four waits, and Ins changes the shape without moving the cursor. The
  // blank after Enter is left for waitForKey, whose wait gives the fifth view.
  edit(rig, {"a", keys::Ins, "b", "\r", " "});
  rig.console.waitForKey();
  std::vector<std::tuple<bool, CursorShape, int>> seen;
  for (const CursorView& v : rig.display.views) seen.emplace_back(v.visible, v.shape, v.column);
  const std::vector<std::tuple<bool, CursorShape, int>> expected = {
      {true, CursorShape::Underline, 1}, {true, CursorShape::Underline, 2},  {true, CursorShape::Block, 2},
      {true, CursorShape::Block, 3},     {false, CursorShape::Underline, 3},
  };
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace pavis

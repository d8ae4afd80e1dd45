#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/program_end.h"
#include "support/console_rig.h"

namespace pavis {
namespace {

using testing::ConsoleRig;

struct StringCase {
  std::vector<std::string> keys;
  std::string answer;
};

TEST(InputLine, ReturnsTheStringField) {
  const StringCase cases[] = {
      {{"j\r"}, "j"},
      {{" J \r"}, "J"},
      {{"\"J\"\r"}, "J"},
      {{"\r"}, ""},
      {{"J", "\x1b[C", "\r"}, "J"},              // Right's blank is trimmed again
      {{"JK", "\x1b[D", "\x1b[D", "\r"}, "JK"},  // Enter takes the whole line
  };
  for (const StringCase& c : cases) {
    ConsoleRig rig;
    rig.press(c.keys);
    EXPECT_EQ(rig.console.inputLine("? "), c.answer) << c.keys.front();
  }
}

struct NumberCase {
  std::string keys;
  float value;
};

TEST(InputNumber, ReturnsTheNumber) {
  const NumberCase cases[] = {
      {"3.0\r", 3.0f},  {"+3\r", 3.0f}, {" 3 \r", 3.0f},     {"3!\r", 3.0f},
      {"1 2\r", 12.0f}, {"\r", 0.0f},   {"&HFFFF\r", -1.0f},
  };
  for (const NumberCase& c : cases) {
    ConsoleRig rig;
    rig.press({c.keys});
    EXPECT_EQ(rig.console.inputNumber("N? "), c.value) << c.keys;
  }
}

// Prompt and line on row 5, then an empty row, the message if any, "Redo
// from start" and the prompt again with the second answer.
TEST(LineRead, RedoesFromStartOnRowsOfTheirOwn) {
  struct Case {
    bool number;
    std::string bad;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {false, "J,K", {"? J,K", "", "Redo from start", "? 7", ""}},
      {true, "5x", {"? 5x", "", "Redo from start", "? 7", ""}},
      {true, "1e39", {"? 1e39", "", "Overflow", "Redo from start", "? 7", ""}},
      {true, "32768%", {"? 32768%", "", "Type mismatch", "Redo from start", "? 7", ""}},
  };
  for (const Case& c : cases) {
    ConsoleRig rig;
    rig.console.locate(5, 1);
    rig.press({c.bad + "\r", "7\r"});
    if (c.number)
      EXPECT_EQ(rig.console.inputNumber("? "), 7.0f);
    else
      EXPECT_EQ(rig.console.inputLine("? "), "7");
    const int last = 5 + static_cast<int>(c.rows.size()) - 1;
    EXPECT_EQ(rig.rows(5, last), c.rows) << c.bad;
    EXPECT_EQ(rig.console.cursorRow(), last);
    EXPECT_EQ(rig.console.cursorColumn(), 1);
  }
}

TEST(LineRead, RedoesAsOftenAsNeededAndScrollsAtRow24) {
  ConsoleRig rig;
  rig.console.locate(23, 1);
  rig.press({"5x\r", "a\r", "7\r"});
  EXPECT_EQ(rig.console.inputNumber("N? "), 7.0f);
  EXPECT_EQ(rig.rows(17, 24),
            (std::vector<std::string>{"N? 5x", "", "Redo from start", "N? a", "", "Redo from start", "N? 7", ""}));
  EXPECT_EQ(rig.console.scrollCount(), 6);
  EXPECT_EQ(rig.console.cursorRow(), 24);
}

// Enter starts the new line from the row the cursor is on, not below the
// end of a longer line.
TEST(LineRead, EnterStartsTheNewLineFromTheCursorRow) {
  ConsoleRig rig;
  rig.press({std::string(16, 'x'), std::string(16, 'x'), std::string(16, 'x'), std::string(16, 'x'),
             std::string(16, 'x'), std::string(10, 'x'), "\x1b[H", "\r"});
  EXPECT_EQ(rig.console.inputLine(""), std::string(90, 'x'));
  EXPECT_EQ(rig.console.cursorRow(), 2);
  EXPECT_EQ(rig.console.cursorColumn(), 1);
}

TEST(LineRead, APromptEndingInColumn80PutsTheTextOnTheNextRow) {
  ConsoleRig rig;
  rig.press({"ab\r"});
  EXPECT_EQ(rig.console.inputLine(std::string(80, '>')), "ab");
  EXPECT_EQ(rig.rows(1, 3), (std::vector<std::string>{std::string(80, '>'), "ab", ""}));
  EXPECT_EQ(rig.console.cursorRow(), 3);
}

TEST(LineRead, TakesNoKeyBeyondEnter) {
  ConsoleRig rig;
  rig.input.type("ab\r \x1b[A");
  EXPECT_EQ(rig.console.inputLine(""), "ab");
  EXPECT_EQ(rig.console.pollKey(), " ");
  EXPECT_EQ(rig.console.pollKey(), std::string("\0H", 2));
}

// Ctrl-C: the keys typed after it are discarded, "*Break*" follows the
// line's text, one key is awaited and dropped, and the run ends with 0.
TEST(LineRead, CtrlCBreaksTheRun) {
  ConsoleRig rig;
  rig.console.locate(3, 1);
  rig.input.type("ab").pause().type("\x1b[D\x03zz").pause().pause().type("q");
  try {
    rig.console.inputLine("? ");
    FAIL() << "the line read returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.outcome, RunOutcome::Break);
  }
  EXPECT_EQ(rig.rows(3, 5), (std::vector<std::string>{"? ab*Break*", "Hit any key to return to system", ""}));
  EXPECT_EQ(rig.console.cursorRow(), 5);
  EXPECT_EQ(rig.console.cursorColumn(), 1);
  EXPECT_TRUE(rig.input.exhausted());  // the key was taken
  EXPECT_FALSE(rig.display.lastCursor.visible);
}

// Keys still arriving after the break, however many reads they take, go
// with it; the key that ends the run is the first one after a quiet pause.
TEST(LineRead, BreakPauseDropsEveryKeyUntilTheInputGoesQuiet) {
  ConsoleRig rig;
  rig.input.type("\x03").type("x").type("y").type("z").pause().type("q");
  EXPECT_THROW(rig.console.inputLine("? "), ProgramExit);
  EXPECT_TRUE(rig.input.exhausted()) << "q was the key taken";
}

// A console whose keys come from a host with key events of its own: keys
// no terminal sends, Ctrl-Break among them.
struct KeyRig {
  KeyRig() { console.open(); }
  std::vector<std::string> rows(int first, int last) const { return testing::rowTexts(console.screen(), first, last); }
  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Keyboard keyboard{keys};
  Console console{display, keyboard};
};

TEST(LineRead, CtrlBreakEndsTheRunAlsoWhenTheInputEnds) {
  KeyRig rig;
  rig.keys.type({Key::ctrlBreak()});
  EXPECT_THROW(rig.console.inputNumber("N? "), ProgramExit);
  EXPECT_EQ(rig.rows(1, 3), (std::vector<std::string>{"N? *Break*", "Hit any key to return to system", ""}));
  EXPECT_EQ(rig.console.cursorRow(), 3);
}

TEST(PollKey, ReturnsOneKeyAsBytesWithoutWaiting) {
  KeyRig rig;
  for (Key key :
       {Key::character(ch::Space), Key::extended(scan::Up), Key::extended(scan::F1), Key::character(ch::CtrlC)})
    rig.keys.pause().type({key});
  rig.keys.type({Key::ctrlBreak()});
  const Screen before = rig.console.screen();
  EXPECT_EQ(rig.console.pollKey(), "");
  EXPECT_EQ(rig.console.pollKey(), " ");
  EXPECT_EQ(rig.console.pollKey(), "");
  EXPECT_EQ(rig.console.pollKey(), std::string("\0H", 2));
  EXPECT_EQ(rig.console.pollKey(), "");
  EXPECT_EQ(rig.console.pollKey(), std::string("\0\x3b", 2));  // F1
  EXPECT_EQ(rig.console.pollKey(), "");
  EXPECT_EQ(rig.console.pollKey(), "\x03");  // Ctrl-C is only a key here
  EXPECT_EQ(rig.console.pollKey(), std::string(2, '\0'));
  EXPECT_EQ(rig.console.pollKey(), "");  // the input has ended
  EXPECT_EQ(rig.console.screen(), before);
  EXPECT_EQ(rig.display.bells, 0);
}

TEST(PollKey, BeepsForTextWithNoCodePage437Form) {
  ConsoleRig rig;
  rig.input.type("\xe2\x82\xac");
  EXPECT_EQ(rig.console.pollKey(), "");
  EXPECT_EQ(rig.display.bells, 1);
}

TEST(WaitForKey, ShowsTheScreenAndLeavesTheKeyWaiting) {
  ConsoleRig rig;
  rig.input.type(" ");
  rig.console.waitForKey();
  EXPECT_EQ(rig.display.shows, 1);
  EXPECT_FALSE(rig.display.lastCursor.visible);
  EXPECT_EQ(rig.console.pollKey(), " ");
}

TEST(WaitForKey, ThrowsWhenTheInputHasEnded) {
  ConsoleRig rig;
  EXPECT_THROW(rig.console.waitForKey(), InputEnded);
}

}  // namespace
}  // namespace pavis

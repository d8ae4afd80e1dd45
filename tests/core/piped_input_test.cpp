// Keys read as lines from a pipe or a file: a line holding one space answers
// a space-bar wait whole, its line end included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/program_end.h"
#include "support/console_rig.h"

namespace pavis {
namespace {

// `bytes` arrive at one read, as lines unless `lines` is false.
struct PipedConsole : testing::ConsoleRig {
  explicit PipedConsole(std::string bytes, bool lines = true) : ConsoleRigWith(KeyDecoder({.lineEndIsEnter = lines})) {
    input.type(std::move(bytes));
  }
  std::vector<std::string> pollAll() {
    std::vector<std::string> keys;
    for (std::string k = console.pollKey(); !k.empty(); k = console.pollKey()) keys.push_back(k);
    return keys;
  }
};

struct PollCase {
  const char* what;
  std::string input;
  bool lines;
  std::vector<std::string> polls;
};

TEST(PipedInput, ALineOfOneSpaceIsTakenWhole) {
  const PollCase cases[] = {
      {"space line, then more", " \nX\n", true, {" ", "X", "\r"}},
      {"space line after other lines", "A\n \n \n", true, {"A", "\r", " ", " "}},
      {"space that does not begin its line", "A \n", true, {"A", " ", "\r"}},
      {"space followed by more text", " X\n", true, {" ", "X", "\r"}},
      {"from a terminal, Enter is a key of its own", " \r", false, {" ", "\r"}},
  };
  for (const PollCase& c : cases) {
    PipedConsole piped(c.input, c.lines);
    EXPECT_EQ(piped.pollAll(), c.polls) << c.what;
  }
}

// Plain play on a terminal: an empty line answers a space-bar wait too, but
// only a line of its own, and a line read still gets its empty answer.
TEST(PipedInput, PlainPlayTakesAnEmptyLineAsSpace) {
  struct Plain : testing::ConsoleRig {
    Plain() : ConsoleRigWith(KeyDecoder({.lineEndIsEnter = true, .emptyLineIsSpace = true})) { input.type("\nA\n\n"); }
  } plain;
  EXPECT_EQ(plain.console.pollKey(), " ");
  EXPECT_EQ(plain.console.pollKey(), "A");
  EXPECT_EQ(plain.console.pollKey(), "\r") << "the end of a line with text";
  EXPECT_EQ(plain.console.inputLine(""), "");
}

TEST(PipedInput, ALineReadLeavesTheNextKeyAtALineStart) {
  PipedConsole piped("J\n \nK\n");
  EXPECT_EQ(piped.console.inputLine(""), "J");
  EXPECT_EQ(piped.console.pollKey(), " ");
  EXPECT_EQ(piped.console.inputLine(""), "K") << "the space line's Enter was not left for this read";
}

TEST(PipedInput, AWaitAtTheEndOfTheInputEndsTheRun) {
  PipedConsole piped("X\n");
  EXPECT_EQ(piped.pollAll(), (std::vector<std::string>{"X", "\r"}));
  EXPECT_THROW(piped.console.waitForKey(), InputEnded);
}

}  // namespace
}  // namespace pavis

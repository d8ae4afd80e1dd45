// The bench's floor: never above the bytes of a way that makes the change,
// and exactly those where nothing shorter can.

#include "screen_changes.h"

#include <gtest/gtest.h>

#include <string>

#include "testkit/grid_terminal.h"

namespace {

using pavis::testing::GridTerminal;

TEST(ScreenFloor, NeverAboveAWayThatMakesTheChange) {
  struct Case {
    const char* change;
    std::string way;  // bytes that make it, from a screen of text
    bool least;       // nothing shorter makes it
  };
  const Case cases[] = {
      {"nothing", "", true},
      {"a character typed after the text", "X", true},
      {"a character inserted inside it", "\x1b[5D\x1b[@X", false},
      {"a character deleted inside it", "\x1b[5D\x1b[P", false},
      {"text on the row below", "\r\nThe next row.", false},
      {"the screen scrolled, a row brought in", "\x1b[24H\r\nA row brought in.", false},
      {"rows moved down", "\x1b[H\x1b[3L", false},
      {"the screen erased", "\x1b[2J", false},
      {"a word in a colour", "\x1b[91m red", false},
      {"the cursor hidden", "\x1b[?25l", true},
  };
  GridTerminal before;
  before.write("\x1b[1;24r");
  for (int r = 1; r <= 24; ++r) {
    std::string row = "\x1b[";
    row += std::to_string(r);
    row += "HRow ";
    row += std::to_string(r);
    before.write(row + " of the text");
  }
  before.write("\x1b[12;19H");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    GridTerminal after = before;
    after.write(c.way);
    const std::size_t floor = bench::floorBytes(before, after);
    EXPECT_LE(floor, c.way.size());
    if (c.least) {
      EXPECT_EQ(floor, c.way.size());
    }
  }
}

}  // namespace

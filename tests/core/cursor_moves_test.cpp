/*
 * Checks the exact bytes cursorMove gives for a move of the terminal cursor from a known or
 * unknown place, one table row for each move.
 */
#include "console/cursor_moves.h"

#include <gtest/gtest.h>

namespace pavis {
namespace {

struct Move {
  // Nothing stands for an unknown place, from which only an absolute move will do.
  std::optional<CursorPlace> from;
  CursorPlace to;
  std::string bytes;
};

TEST(CursorMove, TakesTheShortestSureWay) {
  // From column 70 to 2, a carriage return and one step right take 4 bytes, where 68 steps left
  // would take 5.
  const Move moves[] = {
      {std::nullopt, {20, 39}, "\x1b[20;39H"},
      {std::nullopt, {1, 1}, "\x1b[H"},
      {std::nullopt, {24, 1}, "\x1b[24H"},
      {CursorPlace{20, 39}, {20, 39}, ""},
      {CursorPlace{20, 41}, {20, 40}, "\b"},
      {CursorPlace{20, 60}, {20, 40}, "\x1b[20D"},
      {CursorPlace{20, 40}, {20, 1}, "\r"},
      {CursorPlace{20, 70}, {20, 2}, "\r\x1b[C"},
      {CursorPlace{20, 40}, {20, 42}, "\x1b[2C"},
      {CursorPlace{10, 5}, {3, 5}, "\x1b[7A"},
      {CursorPlace{5, 70}, {6, 1}, "\r\n"},
      {CursorPlace{5, 70}, {6, 3}, "\r\n\x1b[2C"},
      {CursorPlace{5, 70}, {9, 1}, "\x1b[9H"},
      // Row 25 lies below the scroll region, where CUU and CUD stop.
      {CursorPlace{24, 1}, {25, 1}, "\x1b[25H"},
      {CursorPlace{25, 5}, {24, 5}, "\x1b[24;5H"},
      {CursorPlace{25, 9}, {25, 8}, "\b"},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(::testing::Message() << m.to.row << ";" << m.to.column);
    EXPECT_EQ(cursorMove(m.from, m.to), m.bytes);
  }
}

}  // namespace
}  // namespace pavis

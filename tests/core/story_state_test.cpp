/*
 * Pins the story's variables and its 24-bit random generator to exact values. StoryState owns
 * both: reseedFromClock rewrites part of the generator's state from the time, and assignDraw
 * advances it and stores a whole number in a variable. A draw therefore depends on the last reseed
 * and the draws since. The clock can be passed in, which lets tests fix the time.
 */
#include "engine/story_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace pavis {
namespace {

TimeOfDay at1234() { return {12, 34, 56, 78}; }

TEST(RandomGenerator, FirstAdvancesFromTheStartState) {
  RandomGenerator rng;
  EXPECT_EQ(rng.state(), 0x050000u);
  const float first = rng.next();
  // 0x050000 times 0xFD43FD leaves 0xF10000 in the low 24 bits; adding 0xC39EC3 and masking gives
  // 0xB49EC3, which is 11837123.
  EXPECT_EQ(rng.state(), 0xB49EC3u);
  EXPECT_EQ(first, 11837123.0F / 16777216.0F);
  EXPECT_DOUBLE_EQ(static_cast<double>(first), 0.7055475115776062);
  rng.next();
  EXPECT_EQ(rng.state(), 0x888E7Au);
  rng.next();
  EXPECT_EQ(rng.state(), 0x945B55u);
}

TEST(RandomGenerator, ReseedRewritesTheMiddleBitsOnly) {
  RandomGenerator rng;
  rng.setState(0x1234AB);
  rng.reseed(45296.78125F);
  // As a double the seed is 0x40E61E1900000000, and 0x40E6 xor 0x1E19 is 0x5EFF. That replaces
  // bits 8 to 23; the low byte AB stays.
  EXPECT_EQ(rng.state(), 0x5EFFABu);
  rng.reseed(0.0F);  // midnight: an all-zero pattern keeps just the low byte
  EXPECT_EQ(rng.state(), 0x0000ABu);
}

TEST(StoryState, StartsAtPositiveZero) {
  StoryState s;
  for (std::size_t i = 0; i < kVarCount; ++i) {
    const float v = s.get(static_cast<Var>(i));
    EXPECT_EQ(v, 0.0F);
    EXPECT_FALSE(std::signbit(v));
  }
  EXPECT_EQ(s.random().state(), RandomGenerator::kStart);
}

TEST(StoryState, ReseedAtTheWorkedTimeThenTwoDraws) {
  StoryState s(at1234);
  s.reseedFromClock();
  // 12:34:56.78 is 45296.78 seconds, stored in single precision as 45296.78125, the seed worked
  // through above.
  EXPECT_EQ(s.random().state(), 0x5EFF00u);
  s.assignDraw(Var::Draw, 50);
  EXPECT_EQ(s.random().state(), 0x62A1C3u);
  // 0x62A1C3 / 2^24 is about 0.3853; times 50 gives 19.26, cut to 19, plus 1.
  EXPECT_EQ(s.get(Var::Draw), 20.0F);
  s.assignDraw(Var::Draw, 70);
  EXPECT_EQ(s.random().state(), 0x4A857Au);
  EXPECT_EQ(s.get(Var::Draw), 21.0F);
}

TEST(StoryState, ReseedAtMidnightKeepsTheLowByte) {
  StoryState s([] { return TimeOfDay{}; });
  s.random().setState(0xABCDEF);
  s.reseedFromClock();
  EXPECT_EQ(s.random().state(), 0x0000EFu);
}

TEST(StoryState, DrawRoundsTheProductToSinglePrecision) {
  // Find the state whose advance lands on 0x51EB85 (the map is a bijection).
  StoryState s;
  std::uint32_t before = 0;
  for (std::uint32_t x = 0; x < 0x1000000; ++x) {
    // The product may wrap at 32 bits without harm, since the mask keeps only the low 24.
    if (((x * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu) == 0x51EB85u) {
      before = x;
      break;
    }
  }
  s.random().setState(before);
  s.assignDraw(Var::Draw, 50);
  ASSERT_EQ(s.random().state(), 0x51EB85u);
  // 0x51EB85 / 2^24 times 50 is about 15.9999996, which single precision rounds to 16 before the 1
  // is added.
  EXPECT_EQ(s.get(Var::Draw), 17.0F);  // exact arithmetic would give 16
}

TEST(StoryState, ArithmeticAndAssignment) {
  StoryState s;
  s.add(Var::Score, 5);
  s.add(Var::Score, -2);
  EXPECT_EQ(s.get(Var::Score), 3.0F);
  s.assign(Var::PoolStart, 100);
  s.assign(Var::Draw, 37);
  s.assignDifference(Var::Pool, Var::PoolStart, Var::Draw);
  EXPECT_EQ(s.get(Var::Pool), 63.0F);
  // The target is also the first operand, so the old 63 must be read before the result is stored.
  s.assignDifference(Var::Pool, Var::Pool, Var::PoolStart);
  EXPECT_EQ(s.get(Var::Pool), -37.0F);
  s.setAnswer(2.5F);
  EXPECT_EQ(s.get(Var::NumericAnswer), 2.5F);
  EXPECT_EQ(s.get(Var::Score), 3.0F);  // the others untouched
}

TEST(StoryState, CompareEveryRelation) {
  struct Case {
    float value;
    Relation relation;
    float constant;
    bool expected;
  };
  const std::vector<Case> cases = {
      {1, Relation::Equal, 1, true},
      {2, Relation::Equal, 1, false},
      {-0.0F, Relation::Equal, 0, true},
      {2, Relation::NotEqual, 1, true},
      {1, Relation::NotEqual, 1, false},
      {0, Relation::Less, 1, true},
      {1, Relation::Less, 1, false},
      {2, Relation::Greater, 1, true},
      {1, Relation::Greater, 1, false},
      {20, Relation::LessOrEqual, 20, true},
      {21, Relation::LessOrEqual, 20, false},
      {10, Relation::GreaterOrEqual, 10, true},
      {9, Relation::GreaterOrEqual, 10, false},
  };
  for (const Case& c : cases) {
    StoryState s;
    s.assign(Var::Score, c.value);
    EXPECT_EQ(s.compare(Var::Score, c.relation, c.constant), c.expected)
        << c.value << " relation " << static_cast<int>(c.relation) << " " << c.constant;
  }
}

}  // namespace
}  // namespace pavis

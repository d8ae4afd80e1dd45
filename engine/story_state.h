#pragma once
// The story's numeric variables, all single precision, with the arithmetic,
// comparisons and random draws that scenes apply to them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "console/time_of_day.h"

namespace pavis {

enum class Var : std::uint8_t {
  Score,
  Tally,
  PoolStart,
  Draw,
  Pool,
  FlagA,
  FlagB,
  FlagC,
  RepeatCount,
  NumericAnswer,
};
inline constexpr std::size_t kVarCount = static_cast<std::size_t>(Var::NumericAnswer) + 1;

enum class Relation : std::uint8_t { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

// The 24-bit linear congruential generator behind the draws.
class RandomGenerator {
 public:
  static constexpr std::uint32_t kStart = 0x050000;
  std::uint32_t state() const { return state_; }
  void setState(std::uint32_t s) { state_ = s & 0xFFFFFF; }
  // Advances, then returns state / 2^24, in [0, 1).
  float next();
  // Rewrites bits 8-23 from a time value in seconds; does not advance.
  void reseed(float seconds);

 private:
  std::uint32_t state_ = kStart;
};

class StoryState {
 public:
  // The clock is the host's; without one, the time stands at midnight.
  StoryState() : StoryState([] { return TimeOfDay{}; }) {}
  explicit StoryState(Clock clock) : clock_(std::move(clock)) {}

  void add(Var v, float constant);
  void assign(Var v, float constant);
  void assignDifference(Var target, Var a, Var b);
  // target := floor(u * n) + 1, the product rounded to single precision.
  void assignDraw(Var target, int n);
  void reseedFromClock();
  bool compare(Var v, Relation r, float constant) const;
  float get(Var v) const { return values_[static_cast<std::size_t>(v)]; }
  void setAnswer(float number) { assign(Var::NumericAnswer, number); }

  RandomGenerator& random() { return random_; }

 private:
  float& slot(Var v) { return values_[static_cast<std::size_t>(v)]; }

  Clock clock_;
  std::array<float, kVarCount> values_{};
  RandomGenerator random_;
};

}  // namespace pavis

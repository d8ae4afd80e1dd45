#include "engine/story_state.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace pavis {

// Every operation must round once to single precision; a wider evaluation
// format would round twice and change the draws.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in float");

namespace {
constexpr std::uint32_t kMultiplier = 0xFD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kMask = 0xFFFFFF;  // the state is 24 bits
constexpr float kModulus = 16777216.0F;
}  // namespace

float RandomGenerator::next() {
  state_ = (state_ * kMultiplier + kIncrement) & kMask;
  return static_cast<float>(state_) / kModulus;  // exact: a power-of-two divisor
}

void RandomGenerator::reseed(float seconds) {
  const double wide = seconds;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &wide, sizeof bits);  // the double's bit pattern
  const auto hi = static_cast<std::uint32_t>(bits >> 48) & 0xFFFF;
  const auto mid = static_cast<std::uint32_t>(bits >> 32) & 0xFFFF;
  state_ = (state_ & 0xFF) | ((mid ^ hi) << 8);
}

void StoryState::add(Var v, float constant) { slot(v) = slot(v) + constant; }

void StoryState::assign(Var v, float constant) { slot(v) = constant; }

void StoryState::assignDifference(Var target, Var a, Var b) { slot(target) = get(a) - get(b); }

void StoryState::assignDraw(Var target, int n) {
  const float product = random_.next() * static_cast<float>(n);
  slot(target) = std::floor(product) + 1.0F;
}

void StoryState::reseedFromClock() {
  const TimeOfDay t = clock_();
  const int hundredths = ((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredth;
  // Below 8,640,000, so exact in single precision; the division rounds once.
  random_.reseed(static_cast<float>(hundredths) / 100.0F);
}

bool StoryState::compare(Var v, Relation r, float constant) const {
  const float x = get(v);
  switch (r) {
    case Relation::Equal:
      return x == constant;
    case Relation::NotEqual:
      return x != constant;
    case Relation::Less:
      return x < constant;
    case Relation::Greater:
      return x > constant;
    case Relation::LessOrEqual:
      return x <= constant;
    case Relation::GreaterOrEqual:
      return x >= constant;
  }
  return false;
}

}  // namespace pavis

#pragma once
// The time of day as the story reads it, to the hundredth of a second. The
// host tells it: the core reads no clock.

#include <functional>

namespace pavis {

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0, hundredth = 0;
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// Where the time of day comes from: the host's local time, the page's
// `Date`, or a fixed time for reproducible runs and tests.
using Clock = std::function<TimeOfDay()>;

}  // namespace pavis

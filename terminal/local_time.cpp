/*
 * Splits the system clock's present time into local hour, minute, second and hundredth.
 */
#include "terminal/local_time.h"

#include <chrono>
#include <ctime>

namespace pavis {

TimeOfDay localTimeOfDay() {
  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  const auto wholeSeconds = floor<seconds>(sinceEpoch);
  const auto stamp = static_cast<std::time_t>(wholeSeconds.count());
  std::tm local{};
  localtime_r(&stamp, &local);
  // Truncated, not rounded, so it stays within 0 to 99: 567 ms past the second gives 56.
  const auto hundredth = duration_cast<milliseconds>(sinceEpoch - wholeSeconds).count() / 10;
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(hundredth)};
}

}  // namespace pavis

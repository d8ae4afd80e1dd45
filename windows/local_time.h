#pragma once
// The time of day on the Windows machine the console host runs on.

#include "console/time_of_day.h"

namespace pavis {

// The local time now, to the hundredth of a second.
TimeOfDay localTimeOfDay();

}  // namespace pavis

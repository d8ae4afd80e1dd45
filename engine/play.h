#pragma once
// One whole run of a story on a console, the same on every host.

#include "console/console.h"
#include "console/program_end.h"
#include "console/time_of_day.h"
#include "engine/scene_table.h"

namespace pavis {

// A fresh story state reseeding from the host's clock, the story's start
// first, until the end screen ends the run; says how it ended.
RunOutcome playFromTitle(Console& console, const SceneTable& story, Clock clock);

}  // namespace pavis

#pragma once
// One whole run of a story on a console, the same on every host.

#include "console/console.h"
#include "engine/scene_table.h"
#include "engine/story_state.h"

namespace pavis {

// A fresh story state, the title screen first, until a step ends the run.
// `clock` gives the times of day that reseed the random draws.
[[noreturn]] void playFromTitle(Console& console, const SceneTable& story, Clock clock = localTimeOfDay);

}  // namespace pavis
